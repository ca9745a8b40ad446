/*
 * Makes mission objects from their stored type and draws the target and reward of a new one. The
 * factory returns an undrawn mission: a new one needs Created next, a saved one its stored values.
 */
#include "character/MissionBase.h"

#include "character/BarrierJumpMission.h"
#include "character/MultiplierMission.h"
#include "character/PickupMission.h"
#include "character/SingleRunMission.h"
#include "character/SlidingMission.h"
#include "platform/core/Engine.h"

std::unique_ptr<MissionBase> MissionBase::GetNewMissionFromType(MissionType type) {
    switch (type) {
    case MissionType::SINGLE_RUN: return std::make_unique<SingleRunMission>();
    case MissionType::PICKUP: return std::make_unique<PickupMission>();
    case MissionType::OBSTACLE_JUMP: return std::make_unique<BarrierJumpMission>();
    case MissionType::SLIDING: return std::make_unique<SlidingMission>();
    case MissionType::MULTIPLIER: return std::make_unique<MultiplierMission>();
    case MissionType::MAX: break;
    }
    return nullptr;
}

void MissionBase::CreatedFromTargets(const float (&targets)[4]) {
    int32_t index = platform::Engine::Current().Random().Range(0, 4);
    // One index sets both target and reward: with targets 3, 5, 8 and 10, index 2 asks for 8 and
    // pays 3.
    max = targets[index];
    reward = index + 1;
    progress = 0.0f;
}

std::string MissionBase::TargetText() const { return std::to_string(static_cast<int32_t>(max)); }
