/*
 * Measures one run's distance: progress is overwritten with the track's distance, not summed, and
 * goes back to zero at each run start.
 */
#include "character/SingleRunMission.h"
#include "track/TrackManager.h"

void SingleRunMission::Created() {
    static constexpr float k_Targets[4] = {500.0f, 1000.0f, 1500.0f, 2000.0f};
    CreatedFromTargets(k_Targets);
}

std::string SingleRunMission::GetMissionDesc() { return "Run " + TargetText() + "m in a single run"; }

void SingleRunMission::RunStart(TrackManager*) { progress = 0.0f; }

void SingleRunMission::Update(TrackManager* manager) {
    if (manager) progress = manager->worldDistance();
}
