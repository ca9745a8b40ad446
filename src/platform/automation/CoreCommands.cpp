/*
 * Supplies the engine's built-in automation commands and puts them into a session's command table.
 * Each handler checks its arguments first and answers a usage or error text if they don't fit. The
 * inspecting commands build JSON from the settings store, the log or the scene tree, while frames
 * and seconds return a number of frames for the session to run before it answers. The handlers
 * hold references to the engine or the session, so both must live as long as the handlers can be
 * called.
 */
#include "automation/AutomationSession.h"

#include "automation/CommandLine.h"
#include "automation/SceneSnapshot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace platform {

namespace {

// Both frame commands test against this limit before they cast to int, which keeps the cast in
// range.
constexpr long long k_MaxFrames = 10'000'000;

// Gives one entry per key with its type beside its value, so that an integer 1 and a float 1 can
// be told apart.
Json::Value PrefsJson(const SettingsStore& store) {
    Json::Value prefs = Json::Value::object();
    for (const auto& [key, value] : store.Entries()) {
        Json::Value entry = Json::Value::object();
        entry["type"] = SettingTypeName(value.type);
        switch (value.type) {
        case SettingValue::Type::Int: entry["value"] = value.intValue; break;
        case SettingValue::Type::Float:
            // JSON has no number for NaN or the infinities, so these go out as strings while
            // "type" still names the setting's own type.
            if (std::isfinite(value.floatValue)) {
                entry["value"] = Json::Float(value.floatValue);
            } else {
                entry["value"] = std::isnan(value.floatValue) ? "NaN" : value.floatValue > 0 ? "Infinity" : "-Infinity";
            }
            break;
        case SettingValue::Type::String: entry["value"] = value.stringValue; break;
        }
        prefs[key] = std::move(entry);
    }
    return prefs;
}

CommandResult Frames(const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 1) return CommandResult::Fail("usage: frames N");
    auto count = ParseWholeNumber(arguments[0]);
    // The empty optional is tested first, because the later tests read its value. Zero is allowed
    // and asks for no frames.
    if (!count || *count < 0 || *count > k_MaxFrames) {
        return CommandResult::Fail("frames needs a whole number from 0 to 10000000, not \"" + arguments[0] + "\"");
    }
    return CommandResult::AfterFrames(static_cast<int>(*count));
}

// Converts seconds to frames of the fixed frame time and rounds up, so that at least the time
// asked for passes: with a frame time of 0.25, 0.6 seconds is 2.4 frames and runs 3. The small
// amount taken off before rounding stops a quotient a hair above a whole number, by less than
// 1e-9, from costing one more frame.
CommandResult SecondsCommand(const Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() != 1) return CommandResult::Fail("usage: seconds S");
    auto seconds = ParseDecimal(arguments[0]);
    float frameTime = engine.Settings().frameTime;
    // The limit is compared as a double, before the cast, since a large quotient would not fit an
    // int.
    if (!seconds || *seconds < 0 || *seconds / frameTime > static_cast<double>(k_MaxFrames)) {
        return CommandResult::Fail("seconds needs a number of seconds from 0, not \"" + arguments[0] + "\"");
    }
    // Unscaled time: the frames run even while the game is paused.
    return CommandResult::AfterFrames(static_cast<int>(std::ceil(*seconds / frameTime - 1e-9)));
}

CommandResult Tree(const Engine& engine, const AutomationSession::Arguments& arguments) {
    if (arguments.size() > 1) return CommandResult::Fail("usage: tree [PATH]");
    // Without a path the answer is one node over all live scenes; with a path it is that object
    // and what lies below it.
    if (arguments.empty()) return CommandResult::Ok({{"tree", SceneSnapshot::DescribeAll(engine)}});
    const SceneObject* object = engine.Find(arguments[0]);
    if (!object) return CommandResult::Fail("no object at \"" + arguments[0] + "\"");
    return CommandResult::Ok({{"tree", SceneSnapshot::Describe(*object)}});
}

// Reports the log lines after the session's cursor and moves the cursor to the last one reported,
// so repeated log commands don't repeat lines. With nothing new the answer is an empty array.
CommandResult LogLines(AutomationSession& session) {
    Json::Value lines = Json::Value::array();
    for (const LogLine& line : Log::Since(session.LogCursor())) {
        Json::Value entry = Json::Value::object();
        entry["level"] = LogLevelName(line.level);
        entry["message"] = line.message;
        if (!line.context.empty()) entry["context"] = line.context;
        lines.push_back(std::move(entry));
        session.LogCursor() = line.sequence;
    }
    return CommandResult::Ok({{"log", std::move(lines)}});
}

// Commands whose facility is not part of this build yet answer with an error that names it.
void RegisterPending(AutomationSession& session, const std::string& name, const std::string& usage,
                     const std::string& facility) {
    // A command that is already registered is kept. A facility may also register later, because
    // Register replaces the entry.
    if (session.Has(name)) return;
    // The name and facility are captured as copies, because the handler outlives the references
    // passed in here.
    session.Register(name, usage, [name, facility](const AutomationSession::Arguments&) {
        return CommandResult::Fail("\"" + name + "\" needs the " + facility + ", which this build does not have yet");
    });
}

} // namespace

void RegisterCoreCommands(AutomationSession& session) {
    Engine& engine = session.GetEngine();
    session.Register("frames", "frames N", Frames, AutomationSession::Kind::Looks);
    session.Register("seconds", "seconds S", [&engine](const auto& arguments) { return SecondsCommand(engine, arguments); }, AutomationSession::Kind::Looks);
    session.Register("tree", "tree [PATH]", [&engine](const auto& arguments) { return Tree(engine, arguments); }, AutomationSession::Kind::Looks);
    // The store is looked up when the command runs, not here, so it may be added to the engine
    // after this registration.
    session.Register("prefs", "prefs", [&engine](const auto& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: prefs");
        const SettingsStore* store = engine.FindSystem<SettingsStore>();
        if (!store) return CommandResult::Fail("this game has no settings store");
        return CommandResult::Ok({{"prefs", PrefsJson(*store)}});
    }, AutomationSession::Kind::Looks);
    session.Register("log", "log", [&session](const auto&) { return LogLines(session); }, AutomationSession::Kind::Looks);
    session.Register("status", "status", [&session](const auto& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("usage: status");
        return CommandResult::Ok({{"status", session.Status()}});
    }, AutomationSession::Kind::Looks);
    // Left at the default kind, Acts, because the pause hooks it triggers can change the game; a
    // recording has to hold it.
    session.Register("focus", "focus lost|gained", [&engine](const auto& arguments) {
        // What the window tells the game when it loses or regains the focus (a phone's app pause).
        if (arguments.size() != 1 || (arguments[0] != "lost" && arguments[0] != "gained")) {
            return CommandResult::Fail("usage: focus lost|gained");
        }
        engine.NotifyApplicationPaused(arguments[0] == "lost");
        return CommandResult::Ok();
    });
    session.Register("help", "help", [](const auto&) { return CommandResult::Ok(); }, AutomationSession::Kind::Looks);
    // Counted as looking although it ends the run, so a recording doesn't contain it and a replay
    // doesn't quit by it.
    session.Register("quit", "quit", [&engine](const auto&) {
        engine.RequestQuit();
        return CommandResult::Ok();
    }, AutomationSession::Kind::Looks);

    // These run after the real registrations and take the default kind, so they count as acting
    // commands and are refused while acting is refused.
    RegisterPending(session, "touch", "touch down|move|up X Y", "input facility");
    RegisterPending(session, "swipe", "swipe left|right|up|down", "input facility");
    RegisterPending(session, "press", "press PATH", "UI toolkit");
    RegisterPending(session, "type", "type PATH TEXT", "UI toolkit");
    RegisterPending(session, "slide", "slide PATH VALUE", "UI toolkit");
    RegisterPending(session, "screenshot", "screenshot FILE", "renderer");
    RegisterPending(session, "sdk", "sdk KEY VALUE", "SDK sandbox");
    RegisterPending(session, "network", "network online|offline", "SDK sandbox");
}

} // namespace platform
