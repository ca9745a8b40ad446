#include "window/WindowCommands.h"

#include "automation/AutomationSession.h"
#include "automation/CommandLine.h"
#include "core/Engine.h"
#include "render/RenderSystem.h"
#include "window/WindowBackend.h"
#include "window/WindowEvent.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* k_Usage = "window [fullscreen on|off | size W H | move X Y | key F11|Alt+Enter|Ctrl+Q]";
constexpr const char* k_ScreenUsage = "screen W H [PIXELS_PER_POINT]";

// Builds the answer from what the window reports now. Without a renderer the "screen" entry is
// left out.
Json::Value Describe(const WindowBackend& window, const RenderSystem* renderer) {
    WindowPlacement placement = window.Placement();
    WindowPlacement::Area display = window.Display();
    Json::Value answer = {{"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen},
                          {"display", {display.x, display.y, display.width, display.height}}};
    // The position is optional in a placement; when there is none the answer holds null rather
    // than leaving the field out.
    answer["position"] = placement.position ? Json::Value{placement.position->x, placement.position->y} : Json::Value(nullptr);
    // What the game draws into: the window's pixels, the whole display's while fullscreen.
    if (renderer) answer["screen"] = {renderer->ScreenWidth(), renderer->ScreenHeight()};
    return answer;
}

// The two whole numbers after the first word, each in [low, high].
std::optional<glm::ivec2> Pair(const AutomationSession::Arguments& arguments, long long low, long long high) {
    // The count includes the subcommand itself, as in "size 1280 720".
    if (arguments.size() != 3) return std::nullopt;
    auto a = ParseWholeNumber(arguments[1]);
    auto b = ParseWholeNumber(arguments[2]);
    // The range is checked on the wide integers, before the casts to int below could lose
    // anything.
    if (!a || !b || *a < low || *b < low || *a > high || *b > high) return std::nullopt;
    return glm::ivec2(static_cast<int>(*a), static_cast<int>(*b));
}

} // namespace

void RegisterWindowCommands(AutomationSession& session, WindowBackend* window) {
    Engine& engine = session.GetEngine();
    // What it changes reaches the game as the window's own events (a new size), which a recording keeps:
    // the command itself is the window's, not the game's.
    session.Register("window", k_Usage, [&engine, window](const AutomationSession::Arguments& arguments) {
        if (!window) return CommandResult::Fail("there is no window: the game runs headless");
        const RenderSystem* renderer = engine.FindSystem<RenderSystem>();
        if (arguments.empty()) return CommandResult::Ok(Describe(*window, renderer));
        WindowPlacement placement = window->Placement();
        const std::string& what = arguments[0];
        if (what == "fullscreen" && arguments.size() == 2 && (arguments[1] == "on" || arguments[1] == "off")) {
            placement.fullscreen = arguments[1] == "on";
        } else if (auto size = what == "size" ? Pair(arguments, 64, 16384) : std::nullopt) {
            placement.width = size->x;
            placement.height = size->y;
        } else if (auto corner = what == "move" ? Pair(arguments, -32768, 32767) : std::nullopt) {
            placement.position = *corner;
        } else if (what == "key" && arguments.size() == 2) {
            if (!window->PostKey(arguments[1])) return CommandResult::Fail("the window has no key " + arguments[1] + " (F11, Alt+Enter, Ctrl+Q)");
            return CommandResult::Ok({{"key", arguments[1]}});
        } else {
            return CommandResult::Fail(std::string("usage: ") + k_Usage);
        }
        window->Place(placement);
        return CommandResult::Ok(Describe(*window, renderer));
    }, AutomationSession::Kind::Looks);

    // A headless screen changes size as a phone's does when it turns: the game hears it as a window's
    // size event, between two frames. A recording keeps the command, and its replay turns the screen at
    // the same frame, in a window too (whose own size events a replay leaves aside).
    session.Register("screen", k_ScreenUsage, [&engine, &session, window](const AutomationSession::Arguments& arguments) {
        if (window && !session.Replaying()) return CommandResult::Fail("the window sets the screen's size: use window size W H");
        std::optional<double> ratio = arguments.size() == 3 ? ParseDecimal(arguments[2]) : std::optional<double>(1.0);
        AutomationSession::Arguments sides(arguments.begin(), arguments.begin() + std::min<size_t>(arguments.size(), 2));
        sides.insert(sides.begin(), "screen");
        auto size = Pair(sides, 64, 8192);
        if (!size || !ratio || *ratio < 1.0 || *ratio > 4.0 || arguments.size() > 3) {
            return CommandResult::Fail(std::string("usage: ") + k_ScreenUsage + " (64 to 8192 pixels a side, 1 to 4 pixels a point)");
        }
        WindowEvent event;
        event.kind = WindowEvent::Kind::Resized;
        event.width = size->x;
        event.height = size->y;
        event.pixelRatio = static_cast<float>(*ratio);
        DeliverWindowEvent(engine, event);
        return CommandResult::Ok({{"screen", {event.width, event.height}}, {"pixelRatio", Json::Float(event.pixelRatio)}});
    });
    // The screen the game lays out for now: pixels across and down, and pixels a point.
    session.AddStatusProvider([&engine](Json::Value& status) {
        if (const RenderSystem* renderer = engine.FindSystem<RenderSystem>()) {
            status["screen"] = {renderer->ScreenWidth(), renderer->ScreenHeight(), Json::Float(renderer->PixelRatio())};
        }
    });
}

} // namespace platform
