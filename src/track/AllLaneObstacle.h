#pragma once

#include "track/Obstacle.h"

// One obstacle across the whole track; the template itself spans all lanes.
class AllLaneObstacle final : public Obstacle {
    PLATFORM_COMPONENT(AllLaneObstacle)
public:
    void Spawn(TrackSegment& segment, float t) override;
};
