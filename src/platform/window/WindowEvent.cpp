/*
 * Turns window events into single lines of text and back, and hands them to the engine's systems.
 * ToText and FromText mirror each other: the first word names the kind, the rest are its values,
 * so a change to one side's words or order needs the same change on the other. FromText checks
 * ranges while ToText writes whatever the event holds, so some events can be written that will not
 * be read back. DeliverWindowEvent uses no text: it switches on the kind and calls the input, UI
 * or render system, or the engine itself for a pause.
 */
#include "window/WindowEvent.h"

#include "automation/CommandLine.h"
#include "core/Engine.h"
#include "core/FloatText.h"
#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "settings/Json.h"
#include "ui/UISystem.h"

#include <array>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Both directions search this one table, so a key added here can be written and read at once.
constexpr std::array<std::pair<UiKey, const char*>, 8> k_UiKeys{{
    {UiKey::Backspace, "Backspace"}, {UiKey::Delete, "Delete"}, {UiKey::Left, "Left"}, {UiKey::Right, "Right"},
    {UiKey::Home, "Home"}, {UiKey::End, "End"}, {UiKey::Enter, "Enter"}, {UiKey::Escape, "Escape"},
}};

// Any kind but TouchDown and TouchMove gives "up", so callers must pass a touch kind.
const char* TouchWord(WindowEvent::Kind kind) {
    switch (kind) {
    case WindowEvent::Kind::TouchDown: return "down";
    case WindowEvent::Kind::TouchMove: return "move";
    default: return "up";
    }
}

std::string Number(float value) { return Json::Write(Json::Float(value)); }

// Parses as a double first, then narrows; a word that is no number, is not finite or is refused by
// FloatFromDouble gives none.
std::optional<float> ReadFloat(const std::string& word) {
    auto value = ParseDecimal(word);
    float out = 0.0f;
    if (!value || !std::isfinite(*value) || !FloatFromDouble(*value, out)) return std::nullopt;
    return out;
}

// The range is checked on the wide value before the cast, so the bounds passed in must themselves
// fit an int.
std::optional<int> ReadInt(const std::string& word, long long low, long long high) {
    auto value = ParseWholeNumber(word);
    if (!value || *value < low || *value > high) return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

std::string WindowEvent::ToText() const {
    switch (kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
        return std::string(TouchWord(kind)) + " " + std::to_string(finger) + " " + Number(position.x) + " " +
               Number(position.y);
    case Kind::Key: return "key " + std::string(KeyName(key));
    case Kind::UiKey:
        for (const auto& [value, name] : k_UiKeys) {
            if (value == uiKey) return std::string("uikey ") + name;
        }
        // FromText finds no such name in the table, so this line is refused when read.
        return "uikey ?";
    case Kind::Text: return "text " + Json::Write(Json::Value(text));
    case Kind::Scroll: return "scroll " + Number(position.x) + " " + Number(position.y) + " " + Number(notches);
    case Kind::Paused: return paused ? "paused 1" : "paused 0";
    case Kind::Resized:
        // A ratio of exactly 1 is left out: 1280 by 720 gives "size 1280 720", and FromText fills
        // the 1 back in.
        return "size " + std::to_string(width) + " " + std::to_string(height) + (pixelRatio != 1.0f ? " " + Number(pixelRatio) : "");
    }
    return {};
}

// Each branch returns only when all its values are good; a known word with a bad value falls
// through to the shared error at the end.
std::optional<WindowEvent> WindowEvent::FromText(const std::string& line, std::string& error) {
    std::string::size_type space = line.find(' ');
    std::string word = line.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    WindowEvent event;
    if (word == "text") {
        // Typed text keeps its spaces and quotes: it is one JSON string.
        auto parsed = Json::Parse(rest);
        if (!parsed || !parsed->is_string()) {
            error = "typed text that is not a JSON string";
            return std::nullopt;
        }
        event.kind = Kind::Text;
        event.text = parsed->get<std::string>();
        return event;
    }
    std::string splitError;
    auto words = SplitCommandLine(rest, splitError);
    if (!words) {
        error = splitError;
        return std::nullopt;
    }
    const std::vector<std::string>& a = *words;
    if ((word == "down" || word == "move" || word == "up") && a.size() == 3) {
        auto finger = ReadInt(a[0], 0, 1 << 20);
        auto x = ReadFloat(a[1]);
        auto y = ReadFloat(a[2]);
        if (finger && x && y) {
            event.kind = word == "down" ? Kind::TouchDown : word == "move" ? Kind::TouchMove : Kind::TouchUp;
            event.finger = *finger;
            event.position = {*x, *y};
            return event;
        }
    } else if (word == "scroll" && a.size() == 3) {
        auto x = ReadFloat(a[0]);
        auto y = ReadFloat(a[1]);
        auto notches = ReadFloat(a[2]);
        if (x && y && notches) {
            event.kind = Kind::Scroll;
            event.position = {*x, *y};
            event.notches = *notches;
            return event;
        }
    } else if (word == "key" && a.size() == 1) {
        if (auto key = KeyFromName(a[0])) {
            event.kind = Kind::Key;
            event.key = *key;
            return event;
        }
    } else if (word == "uikey" && a.size() == 1) {
        for (const auto& [value, name] : k_UiKeys) {
            // Names match exactly, case included: "Enter" is found, "enter" is not.
            if (a[0] == name) {
                event.kind = Kind::UiKey;
                event.uiKey = value;
                return event;
            }
        }
    } else if (word == "paused" && a.size() == 1 && (a[0] == "0" || a[0] == "1")) {
        event.kind = Kind::Paused;
        event.paused = a[0] == "1";
        return event;
    } else if (word == "size" && (a.size() == 2 || a.size() == 3)) {
        // Sides run from 1 to 65536, so a zero or negative side is refused.
        auto width = ReadInt(a[0], 1, 1 << 16);
        auto height = ReadInt(a[1], 1, 1 << 16);
        std::optional<double> ratio = a.size() == 3 ? ParseDecimal(a[2]) : std::optional<double>(1.0);
        // A NaN ratio fails both comparisons and is refused like one outside 0.25 to 8.
        if (width && height && ratio && *ratio >= 0.25 && *ratio <= 8.0) {
            event.kind = Kind::Resized;
            event.width = *width;
            event.height = *height;
            event.pixelRatio = static_cast<float>(*ratio);
            return event;
        }
    }
    error = "\"" + line + "\" is not a window event";
    return std::nullopt;
}

void DeliverWindowEvent(Engine& engine, const WindowEvent& event) {
    // Either system may be absent; its events are then dropped without an error.
    InputSystem* input = engine.FindSystem<InputSystem>();
    UISystem* ui = engine.FindSystem<UISystem>();
    switch (event.kind) {
    case WindowEvent::Kind::TouchDown:
        if (input) input->TouchDown(event.finger, event.position);
        break;
    case WindowEvent::Kind::TouchMove:
        if (input) input->TouchMove(event.finger, event.position);
        break;
    case WindowEvent::Kind::TouchUp:
        if (input) input->TouchUp(event.finger, event.position);
        break;
    case WindowEvent::Kind::Key:
        if (input) input->KeyDown(event.key);
        break;
    case WindowEvent::Kind::UiKey:
        if (ui) ui->PressKey(event.uiKey);
        break;
    case WindowEvent::Kind::Text:
        // Focus is tested at delivery, so text that arrives when no field wants it is dropped.
        if (ui && ui->WantsTextInput()) ui->TypeText(event.text);
        break;
    case WindowEvent::Kind::Scroll:
        if (ui) ui->Scroll(event.position, event.notches);
        break;
    case WindowEvent::Kind::Paused: engine.NotifyApplicationPaused(event.paused); break;
    case WindowEvent::Kind::Resized:
        // Renderer and input each keep a screen size, so both are told; only the renderer gets the
        // pixel ratio.
        if (auto* renderer = engine.FindSystem<RenderSystem>()) renderer->SetScreenSize(event.width, event.height, event.pixelRatio);
        if (input) input->SetScreenSize(event.width, event.height);
        break;
    }
}

} // namespace platform
