#include "character/SlidingMission.h"

void SlidingMission::Created() {
    static constexpr float k_Targets[4] = {20.0f, 30.0f, 75.0f, 150.0f};
    CreatedFromTargets(k_Targets);
}

std::string SlidingMission::GetMissionDesc() { return "Slide for " + TargetText() + "m"; }
