#pragma once

#include "window/WindowEvent.h"
#include "window/WindowPlacement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

// A window with its input: it shows what the render system draws, feeds the desktop's input (mouse,
// touch, keys, gamepads, typed text) to the input and UI systems, tells the engine when the
// application is paused, and paces the frames. Backends are chosen by name, as the program asks.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual const char* Name() const = 0;
    // Handles the pending window and input events; false once the window is closed (or Ctrl+Q pressed).
    virtual bool PumpEvents() = 0;
    // Whether the next frame is due now. A host that turns the loop on every display refresh (the
    // browser) asks first and skips the turns in between; a backend that waits in NextFrame says yes.
    virtual bool FrameDue() { return true; }
    // Waits until the next frame is due and returns the real seconds since the previous one began.
    virtual float NextFrame() = 0;
    // Asks the desktop for a window of that many pixels (a replay shows the recording's size); it may
    // refuse. The game's screen size is not changed by this.
    virtual void RequestSize(int width, int height) = 0;

    // Where the window's input goes; until this is called, straight to the engine's systems.
    void SetEventSink(WindowEventSink sink) { m_Sink = std::move(sink); }
    // The window's own frame rate: `fps` frames a second, 0 for as fast as it can draw (no vsync
    // either), none for the engine's target frame rate.
    virtual void SetFrameCap(std::optional<int> fps) = 0;

    // Where the window is and whether it is fullscreen; while it is, the window it comes back to.
    virtual WindowPlacement Placement() const = 0;
    // Moves it, sizes it and switches fullscreen on or off, as the player can.
    virtual void Place(const WindowPlacement& placement) = 0;
    // Whether it can go fullscreen at all (a browser may offer no fullscreen for a page).
    virtual bool CanGoFullscreen() const { return true; }
    // The whole display the window is on, in the desktop's points.
    virtual WindowPlacement::Area Display() const = 0;
    // A key of the window's own ("F11", "Alt+Enter": fullscreen on and off; "Ctrl+Q": quit, as closing
    // the window does) as if pressed, handled with the next events; false for a key it has not.
    virtual bool PostKey(std::string_view key) = 0;

    // The backends this build has, by name, the default first ("sdl": SDL2 with OpenGL 3.3 on the
    // desktop; "web": the page's canvas with WebGL 2 in the browser).
    static std::vector<std::string> Names();
    // Starts, on a thread of its own, what opening a window of the backend `name` and drawing its first
    // frame wait for longest (its graphics driver's libraries and compiler), so that both are quicker;
    // what it returns is kept until the first frame is shown, and then let go. Nothing for a backend
    // that has nothing to start.
    static std::shared_ptr<void> Prepare(std::string_view name);
    // Opens a window at `placement` (fitted to the displays there are) with the backend `name`,
    // drawing for the engine's render system; none, with the reason, when there is no such backend, no
    // display or no OpenGL.
    static std::unique_ptr<WindowBackend> Open(std::string_view name, Engine& engine, const WindowPlacement& placement,
                                               std::string& error);
    // A window of `width` x `height` points, centred.
    static std::unique_ptr<WindowBackend> Open(std::string_view name, Engine& engine, int width, int height,
                                               std::string& error);

protected:
    void Emit(const WindowEvent& event) {
        if (m_Sink) m_Sink(event);
    }

    WindowEventSink m_Sink;
};

} // namespace platform
