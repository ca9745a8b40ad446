/*
 * Adds up the distance covered while sliding, from the difference in track distance between
 * successive updates.
 */
#include "character/SlidingMission.h"
#include "character/CharacterInputController.h"
#include "track/TrackManager.h"

void SlidingMission::Created() {
    static constexpr float k_Targets[4] = {20.0f, 30.0f, 75.0f, 150.0f};
    CreatedFromTargets(k_Targets);
}

std::string SlidingMission::GetMissionDesc() { return "Slide for " + TargetText() + "m"; }

// Only the reference distance is renewed; progress stays, so it carries over from run to run.
void SlidingMission::RunStart(TrackManager* manager) {
    if (manager) m_PreviousWorldDist = manager->worldDistance();
}

void SlidingMission::Update(TrackManager* manager) {
    CharacterInputController* controller = manager ? manager->characterController.Get() : nullptr;
    if (!controller) return;
    if (controller->isSliding()) progress += manager->worldDistance() - m_PreviousWorldDist;
    // Moves on even when not sliding; otherwise the next slide would also count the metres run
    // before it.
    m_PreviousWorldDist = manager->worldDistance();
}
