#pragma once

#include "input/Key.h"
#include "ui/InputField.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Engine;

// One thing the window hands the game, after the window has decided where it goes: a finger (the
// mouse is finger 0) to the input system, a key press to the game's input or to the UI, typed text to
// the focused field, the mouse wheel to the UI, the application paused or resumed, a new screen size. A run is these, in order,
// with the frame each came before, so a recording of them plays the same run again.
struct WindowEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Key, UiKey, Text, Scroll, Paused, Resized };

    Kind kind = Kind::TouchDown;
    int finger = 0;             // touches
    glm::vec2 position{0.0f};   // touches, Scroll: pixels from the bottom-left corner
    float notches = 0.0f;       // Scroll: wheel notches, away from the player positive
    platform::Key key{};        // Key
    UiKey uiKey{};              // UiKey
    std::string text;           // Text: UTF-8
    bool paused = false;        // Paused: true when the application is paused, false when it resumes
    int width = 0;              // Resized: pixels
    int height = 0;
    float pixelRatio = 1.0f;    // Resized: pixels per point (the drawable's size over the window's)

    // One line of words, as a replay file keeps it: "down 0 12.5 30", "key Escape", "text \"Ada\"",
    // "scroll 640 360 -1", "paused 1", "size 1280 720".
    std::string ToText() const;
    // None, with the reason, for a line that is not one.
    static std::optional<WindowEvent> FromText(const std::string& line, std::string& error);
};

// Where a window's events go: the game's systems, or a recorder on its way there.
using WindowEventSink = std::function<void(const WindowEvent&)>;

// Hands the event to the systems of `engine` it is meant for.
void DeliverWindowEvent(Engine& engine, const WindowEvent& event);

} // namespace platform
