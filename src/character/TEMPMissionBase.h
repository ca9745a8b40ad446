#pragma once

#include <cstdint>

// The part of a mission that the saved game keeps, as one JSON object with these members in this order.
struct TEMPMissionBase {
    float progress = 0.0f;
    float max = 0.0f;
    int32_t reward = 0;
};
