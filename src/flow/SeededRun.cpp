/*
 * Gives the track the seed fixed at construction when a run starts; at its end QuitToLoadout is
 * called instead.
 */
#include "flow/SeededRun.h"

#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "track/TrackManager.h"

SeededRun::SeededRun() : m_Seed(SeedForDay(platform::Engine::Current().Now().DayOfYear())) {}

void SeededRun::OnRunStart(GameState& state) {
    if (TrackManager* track = state.trackManager.Get()) track->trackSeed(m_Seed);
}

bool SeededRun::OnRunEnd(GameState& state) {
    state.QuitToLoadout();
    return false;
}
