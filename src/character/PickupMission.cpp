#include "character/PickupMission.h"

#include <fmt/format.h>

void PickupMission::Created() {
    static constexpr float k_Targets[4] = {1000.0f, 2000.0f, 3000.0f, 4000.0f};
    CreatedFromTargets(k_Targets);
}

std::string PickupMission::GetMissionDesc() { return "Pickup " + fmt::format("{}", max) + " coins."; }
