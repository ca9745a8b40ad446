#pragma once

#include "flow/AState.h"

// The screen of the run. Registered as "Game"; its screen and behaviour come with its own work, until
// then entering, leaving and ticking it do nothing.
class GameState final : public AState {
    PLATFORM_COMPONENT(GameState)
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "Game"; }
};
