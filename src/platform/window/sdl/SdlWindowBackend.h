#pragma once

#include "window/WindowBackend.h"

#include <memory>
#include <string>

namespace platform {

class Engine;

// The desktop window: SDL2 with an OpenGL 3.3 core context (loaded through libepoxy), vsync when
// the driver allows it, resizable, the UI scaling with it. It turns the mouse (a drag is a touch),
// touch screens, key and gamepad presses (direction keys are swipes while a run is going) and typed
// text into the game's input, tells the game when the window loses focus or is minimised
// (application paused) and when it comes back, and paces frames to the engine's target frame rate.
// F11 and Alt+Enter switch it to fullscreen at the desktop's resolution (no mode change) and back.
class SdlWindowBackend final : public WindowBackend {
public:
    // None, with the reason, when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<SdlWindowBackend> Open(Engine& engine, const WindowPlacement& placement, std::string& error);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    bool PumpEvents() override;
    float NextFrame() override;
    void RequestSize(int width, int height) override;
    WindowPlacement Placement() const override;
    void Place(const WindowPlacement& placement) override;
    WindowPlacement::Area Display() const override;
    bool PostKey(std::string_view key) override;
    void SetFrameCap(std::optional<int> fps) override;

private:
    struct State;
    explicit SdlWindowBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

} // namespace platform
