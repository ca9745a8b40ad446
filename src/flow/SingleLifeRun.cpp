/*
 * Cuts the lives to one on each tick but leaves zero alone, so a life already lost isn't given
 * back; the end calls QuitToLoadout.
 */
#include "flow/SingleLifeRun.h"

#include "character/CharacterInputController.h"
#include "flow/GameState.h"
#include "track/TrackManager.h"

void SingleLifeRun::OnRunTick(GameState& state) {
    TrackManager* track = state.trackManager.Get();
    CharacterInputController* controller = track ? track->characterController.Get() : nullptr;
    if (controller && controller->currentLife() > 1) controller->currentLife(1);
}

bool SingleLifeRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}
