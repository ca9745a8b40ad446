#pragma once

#include "flow/AState.h"

// The screen of the end of a run. Registered as "GameOver"; its screen and behaviour come with its own work, until
// then entering, leaving and ticking it do nothing.
class GameOverState final : public AState {
    PLATFORM_COMPONENT(GameOverState)
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "GameOver"; }
};
