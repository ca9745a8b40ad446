#pragma once

#include "core/EngineSystem.h"

namespace platform {

class WindowBackend;

// The window's fullscreen for a control of the game's (a settings switch): there only with a window
// that can go fullscreen, and switched as the window's own key (F11) switches it.
class FullscreenSwitch final : public EngineSystem {
public:
    // The window the game plays in; none (headless, or before it opens) makes the switch unavailable.
    void SetWindow(WindowBackend* window) { m_Window = window; }
    bool Available() const;
    bool IsOn() const;
    // Turns fullscreen on or off, with the window's next events as its key does.
    void Set(bool on);

private:
    WindowBackend* m_Window = nullptr;
};

} // namespace platform
