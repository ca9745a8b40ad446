/*
 * Ends a run at a set distance by setting the lives to 0, then answers the end hook itself, so the
 * run state adds no ending.
 */
#include "flow/LimitedLengthRun.h"

#include "character/CharacterInputController.h"
#include "flow/GameState.h"
#include "track/TrackManager.h"

void LimitedLengthRun::OnRunTick(GameState& state) {
    TrackManager* track = state.trackManager.Get();
    if (!track || track->worldDistance() < distance) return;
    if (CharacterInputController* controller = track->characterController.Get()) controller->currentLife(0);
}

bool LimitedLengthRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}
