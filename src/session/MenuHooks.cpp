/*
 * Keeps two callbacks as one piece of the engine's session: setters make the piece when needed,
 * while calls only look it up and do nothing when it is absent.
 */
#include "session/MenuHooks.h"

#include "session/GameSession.h"

namespace {

struct Hooks {
    std::function<void()> refreshDashboard;
    std::function<void(bool)> showLoadingOverlay;
};

const Hooks* Current() {
    GameSession* session = GameSession::Current();
    return session ? session->Find<Hooks>() : nullptr;
}

Hooks* Ensure() {
    GameSession* session = GameSession::Ensure();
    return session ? &session->Get<Hooks>() : nullptr;
}

}  // namespace

void MenuHooks::RefreshDashboard() {
    const Hooks* hooks = Current();
    // Setting either hook creates the struct with the other one still empty, and calling an empty
    // std::function throws.
    if (hooks && hooks->refreshDashboard) hooks->refreshDashboard();
}

void MenuHooks::SetRefreshDashboard(std::function<void()> hook) {
    // Without an engine the hook is dropped.
    if (Hooks* hooks = Ensure()) hooks->refreshDashboard = std::move(hook);
}

void MenuHooks::ShowLoadingOverlay(bool shown) {
    const Hooks* hooks = Current();
    if (hooks && hooks->showLoadingOverlay) hooks->showLoadingOverlay(shown);
}

void MenuHooks::SetShowLoadingOverlay(std::function<void(bool)> hook) {
    if (Hooks* hooks = Ensure()) hooks->showLoadingOverlay = std::move(hook);
}
