#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// The desktop window: SDL2 with an OpenGL 3.3 core context (loaded through libepoxy), vsync when
// the driver allows it, resizable, the UI scaling with it. It turns the mouse (a drag is a touch),
// touch screens, arrow keys / WASD / Space and gamepads (synthetic swipes) and typed text into the
// game's input, tells the game when the window loses focus or is minimised (application paused)
// and when it comes back, and paces frames to the engine's target frame rate.
class WindowBackend {
public:
    // None, with the reason, when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<WindowBackend> Open(platform::Engine& engine, int width, int height, std::string& error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Handles the pending window and input events; false once the window is closed.
    bool PumpEvents();
    // Waits until the next frame is due and returns the real seconds since the previous one began.
    float NextFrame();
    // The window's own frame rate: `fps` frames a second, 0 for as fast as it can draw (no vsync
    // either), none for the game's target frame rate.
    void SetFrameCap(std::optional<int> fps);

private:
    struct State;
    explicit WindowBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

} // namespace app
