#pragma once

#include "flow/AState.h"

// The screen of the choice of character, theme and power-up before a run. Registered as "Loadout"; its screen and behaviour come with its own work, until
// then entering, leaving and ticking it do nothing.
class LoadoutState final : public AState {
    PLATFORM_COMPONENT(LoadoutState)
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "Loadout"; }
};
