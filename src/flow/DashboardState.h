#pragma once

#include "flow/AState.h"

namespace platform {
class Text;
}

// The screen of the main menu. Registered as "DashboardState". Its screen comes with its own work; until
// then entering, leaving and ticking it do nothing, and the controls that lead on are here for the
// screen's buttons to call.
class DashboardState final : public AState {
    PLATFORM_COMPONENT(DashboardState)
public:
    platform::Ref<platform::Text> coinCounter;     // the record's coins; none until the screen exists
    platform::Ref<platform::Text> premiumCounter;  // the record's premium

    void Enter(AState*) override {}
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() override { return "DashboardState"; }

    // Rewrites the counters and reports the coin balance to the online leaderboard; the shop and the
    // store call it when they change the balances while the dashboard is on top.
    void Refresh();
    // Opens the shop scene on top of the main scene.
    void GoToStore();
    // Opens the real-money store on its page `index` (0 coins, 1 premium).
    void GoToStore(int index);

    void VisitRefs(platform::RefVisitor& visit) override;
};
