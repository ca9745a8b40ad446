/*
 * Asks for a multiplier of 3, 5, 8 or 10, paying 1 to 4. RunStart clears the progress, so the
 * target must be reached within a single run.
 */
#include "character/MultiplierMission.h"
#include "track/TrackManager.h"

void MultiplierMission::Created() {
    static constexpr float k_Targets[4] = {3.0f, 5.0f, 8.0f, 10.0f};
    CreatedFromTargets(k_Targets);
}

std::string MultiplierMission::GetMissionDesc() { return "Reach a x" + TargetText() + " multiplier"; }

void MultiplierMission::RunStart(TrackManager*) { progress = 0.0f; }

// The best of the run: it never falls within a run.
void MultiplierMission::Update(TrackManager* manager) {
    if (manager && progress < static_cast<float>(manager->multiplier())) progress = static_cast<float>(manager->multiplier());
}
