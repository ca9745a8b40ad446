#pragma once

#include "character/MissionBase.h"

#include <glm/vec3.hpp>

// Progress: lane-wide barriers jumped, across runs.
class BarrierJumpMission final : public MissionBase {
public:
    static constexpr int k_HitColliderCount = 8;
    // Added to the character's box to make the query box under a jump.
    const glm::vec3 k_CharacterColliderSizeOffset{-0.3f, 2.0f, -0.3f};

    bool HaveProgressBar() override { return true; }
    void Created() override;
    MissionType GetMissionType() override { return MissionType::OBSTACLE_JUMP; }
    std::string GetMissionDesc() override;
    // Progress needs the track manager and the character controller; the missions work fills these in.
    void RunStart(TrackManager*) override {}
    void Update(TrackManager*) override {}
};
