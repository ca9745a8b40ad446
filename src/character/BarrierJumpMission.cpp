#include "character/BarrierJumpMission.h"

void BarrierJumpMission::Created() {
    static constexpr float k_Targets[4] = {20.0f, 50.0f, 75.0f, 100.0f};
    CreatedFromTargets(k_Targets);
}

std::string BarrierJumpMission::GetMissionDesc() { return "Jump over " + TargetText() + " barriers"; }
