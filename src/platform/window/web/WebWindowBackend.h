#pragma once

#include "window/WindowBackend.h"

#include <memory>
#include <string>

namespace platform {

class Engine;

// The browser's window: the page's canvas (#canvas) with a WebGL 2 context, drawn at its CSS size times
// the device pixel ratio (capped, so that a phone's dense screen does not cost the frame rate), laid
// out again when the page is resized or the phone turns. Touches become the game's fingers as they
// are (from 1), the mouse is finger 0, keys and pads are the desktop's, and a phone's own keyboard comes up
// while a name field has the focus (the page's hidden field); the browser's own gestures (scroll,
// zoom, pull-to-refresh, long-press menu) are refused over the canvas. A hidden tab pauses the game as
// a lost focus does on the desktop. Sound may start only after the player's first touch or key, so
// the audio system opens its device then. F11, Alt+Enter and the game's switch ask the browser for
// fullscreen (again at the next tap where it refused). Frames are paced to the engine's target rate on
// the browser's animation frames: the page turns the loop and skips the turns that come early.
class WebWindowBackend final : public WindowBackend {
public:
    // The canvas's most pixels per CSS pixel, and most pixels in all.
    static constexpr double k_MaxPixelRatio = 2.0;
    static constexpr double k_MaxPixels = 1920.0 * 1080.0;

    // None, with the reason, when the page has no canvas or the browser no WebGL 2.
    static std::unique_ptr<WebWindowBackend> Open(Engine& engine, std::string& error);
    ~WebWindowBackend() override;
    WebWindowBackend(const WebWindowBackend&) = delete;
    WebWindowBackend& operator=(const WebWindowBackend&) = delete;

    const char* Name() const override { return "web"; }
    bool PumpEvents() override;
    bool FrameDue() override;
    float NextFrame() override;
    void RequestSize(int width, int height) override;
    WindowPlacement Placement() const override;
    void Place(const WindowPlacement& placement) override;
    bool CanGoFullscreen() const override;
    WindowPlacement::Area Display() const override;
    bool PostKey(std::string_view key) override;
    void SetFrameCap(std::optional<int> fps) override;

    struct State;

private:
    explicit WebWindowBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

} // namespace platform
