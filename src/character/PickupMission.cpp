#include "character/PickupMission.h"
#include "character/CharacterInputController.h"
#include "track/TrackManager.h"

#include <fmt/format.h>

void PickupMission::Created() {
    static constexpr float k_Targets[4] = {1000.0f, 2000.0f, 3000.0f, 4000.0f};
    CreatedFromTargets(k_Targets);
}

std::string PickupMission::GetMissionDesc() { return "Pickup " + fmt::format("{}", max) + " coins."; }

void PickupMission::RunStart(TrackManager*) { previousCoinAmount = 0; }

// Only what was picked up since the last frame: a second chance keeps the run's count, so nothing is
// counted twice.
void PickupMission::Update(TrackManager* manager) {
    CharacterInputController* controller = manager ? manager->characterController.Get() : nullptr;
    if (!controller) return;
    progress += static_cast<float>(controller->coins() - previousCoinAmount);
    previousCoinAmount = controller->coins();
}
