#pragma once

#include "track/Obstacle.h"

// A barricade on one or two neighbouring lanes; two of them wrap from the right lane to the left.
class SimpleBarricade final : public Obstacle {
    PLATFORM_COMPONENT(SimpleBarricade)
public:
    static constexpr int k_MinObstacleCount = 1;
    static constexpr int k_MaxObstacleCount = 2;
    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;

    void Spawn(TrackSegment& segment, float t) override;
};
