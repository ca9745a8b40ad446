#pragma once

#include "character/MissionBase.h"

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class Collider;
}
class AllLaneObstacle;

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
    void RunStart(TrackManager* manager) override;
    void Update(TrackManager* manager) override;

private:
    platform::Ref<AllLaneObstacle> m_Previous;  // the barrier counted last
    // The query's results, made once per run start; only the entries of the frame's query are read.
    std::vector<platform::Collider*> m_Hits;
};
