#pragma once

#include <functional>

// What the shop and the store ask of the menus, which sit above them and open them: the menus set these
// hooks (the dashboard its refresh, the game manager its loading overlay) and the shop and the store
// call them. The game session keeps them, so they end with the engine; a hook not set does nothing.
class MenuHooks {
public:
    // Rewrites the dashboard's counters when the dashboard is on top.
    static void RefreshDashboard();
    static void SetRefreshDashboard(std::function<void()> hook);

    // Shows or hides the loading overlay over the menus.
    static void ShowLoadingOverlay(bool shown);
    static void SetShowLoadingOverlay(std::function<void(bool)> hook);
};
