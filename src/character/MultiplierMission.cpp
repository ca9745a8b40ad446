#include "character/MultiplierMission.h"

void MultiplierMission::Created() {
    static constexpr float k_Targets[4] = {3.0f, 5.0f, 8.0f, 10.0f};
    CreatedFromTargets(k_Targets);
}

std::string MultiplierMission::GetMissionDesc() { return "Reach a x" + TargetText() + " multiplier"; }
