#pragma once

#include "flow/AState.h"

// The screen of the end of a run. Registered as "GameOver". Its screen comes with its own work; until then
// entering, leaving and ticking it do nothing, and the controls that lead on are here for its buttons.
class GameOverState final : public AState {
    PLATFORM_COMPONENT(GameOverState)
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "GameOver"; }

    // Opens the shop scene on top of this screen, which stays underneath until the shop closes.
    void GoToStore();
};
