#pragma once

#include "flow/AState.h"

// The screen of the main menu. Registered as "DashboardState"; its screen and behaviour come with its own work, until
// then entering, leaving and ticking it do nothing.
class DashboardState final : public AState {
    PLATFORM_COMPONENT(DashboardState)
public:
    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "DashboardState"; }
};
