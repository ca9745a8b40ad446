#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

class TrackSegment;

// One stretch of a theme's track: how far the character runs in it and the segment templates it draws from.
struct ThemeZone {
    int32_t length = 0;  // world units run in the zone before the next one begins
    std::vector<platform::Ref<TrackSegment>> prefabList;
};
