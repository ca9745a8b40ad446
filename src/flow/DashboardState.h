#pragma once

#include "flow/AState.h"

namespace platform {
class Canvas;
class SceneObject;
class Text;
}

// The main menu, registered as "DashboardState" and the first state of the main scene: the balances
// (the coin balance is reported to the online leaderboard), the selected character, the sign-in check
// of the first menu entry after the app starts, and the way to the loadout, the shop scene, the
// real-money store, the online leaderboard, sign-in and sharing.
class DashboardState final : public AState {
    PLATFORM_COMPONENT(DashboardState)
public:
    static constexpr const char* k_GamesPackage = "com.google.android.play.games";
    static constexpr const char* k_GamesMissingToast = "Google play games required for save your game progress and data.";
    static constexpr const char* k_MissingCountKey = "GplusCount";
    static constexpr int32_t k_ToastEvery = 5;  // starts without the game-services app

    platform::Ref<platform::Canvas> inventoryCanvas;
    platform::Ref<platform::SceneObject> loadCharPos;  // hidden while the dashboard is on top
    platform::Ref<platform::Text> coinCounter;
    platform::Ref<platform::Text> premiumCounter;
    // Where the menu's 3D character stands: its one child is a copy of the selected character.
    platform::Ref<platform::SceneObject> characterObj;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return "DashboardState"; }

    // The menu's controls.
    void StartGame();
    // Opens the shop scene on top of the main scene.
    void GoToStore();
    // Opens the real-money store on its page `index` (0 coins, 1 premium).
    void GoToStore(int index);
    void GoToLeaderboard();
    void GPlus();
    void ShareGame();

    // Rewrites the counters and reports the coin balance to the online leaderboard; the shop and the
    // store call it when they change the balances while the dashboard is on top.
    void Refresh();
    // The sign-in check: the toast about the missing game-services app (first and every fifth such
    // start), the sign-in alert on the very first start, or a quiet sign-in when the player chose it.
    void FreshInstall();

    void VisitRefs(platform::RefVisitor& visit) override;

private:
    void WriteCounters();
    // Puts the selected character on `characterObj` when another one stands there.
    void ShowCharacter();

    std::string m_ShownCharacter;
    // The sign-in alert this menu showed: it belongs to the menu and goes away while the menu is left.
    platform::Ref<platform::SceneObject> m_Alert;
};
