#pragma once

#include "support/ServicesTest.h"

#include <cstdint>
#include <string>
#include <vector>

class ConsumableDatabase;
class DashboardState;
class GameManager;
class InAppPurchase;
class StoreUI;

namespace platform {
class Text;
}

namespace testing_support {

// The game as it starts, pared down to what the shop and the store touch: the services object with the
// in-app purchases (the splash's), the sandbox store's console, then a main scene "Dashboard" with the
// dashboard on top (its counters are two texts), the game-over state, the preloader overlay and the
// store popup of the game's content. Restart() plays the program ending and starting again.
class StoreTest : public ServicesTest {
protected:
    StoreTest();

    // Starts the program and settles billing's set-up and first inventory.
    void Start();
    // A new program on the same data folder, started.
    void StartAgain();
    // Frames enough for every chain of billing answers asked for so far.
    void Settle();

    GameManager& manager();
    DashboardState& dashboard();
    InAppPurchase& purchases();
    StoreUI& storeUI();
    bool OverlayShown();
    // Every toast shown since the start, oldest first.
    std::vector<std::string> Toasts() const;
    // What the saved game holds (not the record in memory).
    int64_t SavedCoins();
    int64_t SavedPremium();
    // Presses a button of the store popup by its path under "Store Canvas/Store/Card/".
    void PressStore(const std::string& path);

    platform::Ref<ConsumableDatabase> catalogue;  // the power-up catalogue of the main scene, empty unless filled
    platform::Ref<platform::Text> coinCounter;
    platform::Ref<platform::Text> premiumCounter;

private:
    void BuildMain(platform::Scene& scene);
};

} // namespace testing_support
