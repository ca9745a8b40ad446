/*
 * Gives an automation session two status providers and two commands, begin-run and autopilot. The
 * status is read from the live game through GameManager on each request, and its run part is added
 * only while the track manager's object is active. begin-run reads all its arguments before it
 * touches the game, checks that the game is ready, then drives the loadout state as a player would
 * and reports what the run really got. The registered lambdas keep a span of the kinds and a
 * reference to the engine, so the rows and the engine must outlive them.
 */
#include "content/run/RunAutomation.h"

#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "content/run/PowerupKinds.h"
#include "character/MissionBase.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/LimitedLengthRun.h"
#include "flow/LoadoutState.h"
#include "flow/SeededRun.h"
#include "flow/SingleLifeRun.h"
#include "platform/automation/AutomationSession.h"
#include "platform/automation/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/SceneObject.h"
#include "qa/Autopilot.h"
#include "track/CharacterDatabase.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace content {

namespace {

using platform::CommandResult;
using platform::Json;

// The words of the kinds, joined by `between`, the last two by `last`.
std::string Words(std::span<const PowerupKind> kinds, const char* between, const char* last) {
    std::string words;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The separator goes before each word but the first. Three words a, b and c with ", " and
        // " or " give "a, b or c"; a single word stands alone, and no kinds give an empty string.
        if (i > 0) words += i + 1 == kinds.size() ? last : between;
        words += kinds[i].word;
    }
    return words;
}

std::string BeginRunUsage(std::span<const PowerupKind> kinds) {
    return "begin-run [SEED] [--mode normal|limited:DIST|weekly|single] [--powerup " + Words(kinds, "|", "|") + "]";
}

GameState* RunState() {
    GameManager* manager = GameManager::instance();
    // Null without a manager, and also when the name finds no state or one of another type, so
    // callers test the result before using it.
    return manager ? dynamic_cast<GameState*>(manager->FindState("Game")) : nullptr;
}

Json::Value Vector(const glm::vec3& v) {
    return Json::Value::array({Json::Float(v.x), Json::Float(v.y), Json::Float(v.z)});
}

// A kind by its row's name; the values of ConsumableType that are no kind by their own.
const char* KindName(std::span<const PowerupKind> kinds, ConsumableType type) {
    if (const PowerupKind* kind = FindPowerupKind(kinds, type)) return kind->kindName;
    if (type == ConsumableType::NONE) return "NONE";
    if (type == ConsumableType::MAX_COUNT) return "MAX_COUNT";
    // A value with no row still gets a word, so the status entry has a string in any case.
    return "UNKNOWN";
}

Json::Value Powerup(std::span<const PowerupKind> kinds, Consumable& consumable) {
    Json::Value entry = Json::Value::object();
    entry["kind"] = KindName(kinds, consumable.GetConsumableType());
    entry["name"] = consumable.GetConsumableName();
    return entry;
}

// Tells the mode from the modifier's class. A null modifier fails each cast and so counts as
// normal. The weekly answer carries its seed, as weekly:42, while the command's --mode takes plain
// weekly.
std::string ModeOf(const Modifier* modifier) {
    if (auto* limited = dynamic_cast<const LimitedLengthRun*>(modifier)) {
        return "limited:" + Json::Write(Json::Float(limited->distance));
    }
    if (auto* seeded = dynamic_cast<const SeededRun*>(modifier)) return "weekly:" + std::to_string(seeded->seed());
    if (dynamic_cast<const SingleLifeRun*>(modifier)) return "single";
    return "normal";
}

// The player's missions as the run advances them.
Json::Value Missions() {
    // Without player data the list stays an empty array, so a reader of the status finds the key
    // either way.
    Json::Value list = Json::Value::array();
    if (PlayerData* record = PlayerData::instance()) {
        for (const auto& mission : record->missions) {
            Json::Value entry = Json::Value::object();
            entry["description"] = mission->GetMissionDesc();
            entry["progress"] = Json::Float(mission->progress);
            entry["max"] = Json::Float(mission->max);
            list.push_back(std::move(entry));
        }
    }
    return list;
}

void AddControllerStatus(std::span<const PowerupKind> kinds, const CharacterInputController& controller, Json::Value& run) {
    run["lane"] = controller.currentLane();
    run["lives"] = controller.currentLife();
    run["coins"] = controller.coins();
    run["premium"] = controller.premium();
    run["jumping"] = controller.isJumping();
    run["sliding"] = controller.isSliding();
    // Where the floating origin keeps the character: near 0 however far it has run.
    run["position"] = Vector(controller.GetTransform().Position());
    Json::Value active = Json::Value::array();
    for (const auto& entry : controller.consumables()) {
        Consumable* consumable = entry.Get();
        // A reference whose power-up is gone gives null and is left out of the list.
        if (!consumable) continue;
        Json::Value powerup = Powerup(kinds, *consumable);
        // A power-up of 10 seconds that has run for 4 has 6 left. The clamp keeps the value from
        // going below 0 when the active time has passed the duration.
        powerup["timeLeft"] = Json::Float(std::max(0.0f, consumable->duration - consumable->timeActive()));
        active.push_back(std::move(powerup));
    }
    run["powerups"] = std::move(active);
    Consumable* reserve = controller.inventory.Get();
    // An empty reserve is written as a JSON null, so the key is there whenever the controller is.
    run["inventory"] = reserve ? Powerup(kinds, *reserve) : Json::Value(nullptr);
}

void AddRunStatus(std::span<const PowerupKind> kinds, Json::Value& status) {
    GameState* game = RunState();
    // Written before the early return below, so it is present without a run too, as false when
    // there is no game state.
    status["paused"] = game && game->isPaused();
    TrackManager* track = game ? game->trackManager.Get() : nullptr;
    // The track manager's object being active is what counts as a run here. Otherwise the status
    // has no run key at all, which readers can test for.
    if (!track || !track->Owner().IsActiveInHierarchy()) return;
    Json::Value run = Json::Value::object();
    run["mode"] = ModeOf(game->currentModifier.get());
    run["distance"] = Json::Float(track->worldDistance());
    run["score"] = track->score();
    run["speed"] = Json::Float(track->speed());
    run["multiplier"] = track->multiplier();
    run["segments"] = track->segments().size();
    run["moving"] = track->isMoving();
    run["countdown"] = Json::Float(track->timeToStart());
    run["finished"] = game->isFinished();
    run["secondChance"] = track->isRerun();
    // Without a controller the run is still reported, but lacks the keys from lane to inventory.
    if (CharacterInputController* controller = track->characterController.Get()) AddControllerStatus(kinds, *controller, run);
    run["missions"] = Missions();
    status["run"] = std::move(run);
}

// The power-up kind a --powerup word names, or none.
std::optional<ConsumableType> KindOfWord(std::span<const PowerupKind> kinds, const std::string& word) {
    for (const PowerupKind& kind : kinds) {
        // The match is exact, capitals included, and the first row with the word wins.
        if (word == kind.word) return kind.type;
    }
    return std::nullopt;
}

// The modifier a --mode word asks for, or an error.
std::shared_ptr<Modifier> ModeModifier(const std::string& mode, std::string& error) {
    if (mode == "normal") return std::make_shared<Modifier>();
    if (mode == "weekly") return std::make_shared<SeededRun>();
    if (mode == "single") return std::make_shared<SingleLifeRun>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (mode.rfind("limited:", 0) == 0) {
        // The prefix is 8 characters long, so "limited:500" leaves "500" to parse. With nothing
        // after the colon the parser gets an empty text.
        auto distance = platform::ParseDecimal(std::string_view(mode).substr(8));
        float units = 0.0f;
        // The checks run from left to right: a number was read, it is finite and not negative, and
        // only then is it narrowed to a float, which can fail for a value too large.
        if (distance && std::isfinite(*distance) && *distance >= 0.0 && platform::FloatFromDouble(*distance, units)) {
            return std::make_shared<LimitedLengthRun>(units);
        }
        error = "a limited run needs a distance of 0 or more world units, as limited:500, not \"" + mode + "\"";
        return nullptr;
    }
    // A null result always comes with the error filled in; the caller passes that text on as the
    // command's failure.
    error = "the mode is normal, limited:DIST, weekly or single, not \"" + mode + "\"";
    return nullptr;
}

// Walks the player's path: from the main menu to the loadout, which hands the run its modifier, and on
// to the run.
CommandResult BeginRun(std::span<const PowerupKind> kinds, const platform::AutomationSession::Arguments& arguments) {
    // The arguments may come in any order. A repeated --mode or --powerup replaces the earlier
    // one, while a second seed is refused.
    std::optional<int32_t> seed;
    std::optional<ConsumableType> powerup;
    std::shared_ptr<Modifier> modifier = std::make_shared<Modifier>();
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--powerup") {
            // The increment takes the option's word, so the loop does not read it again as a seed.
            // A missing word and an unknown one both end as nullopt and share one message.
            powerup = i + 1 < arguments.size() ? KindOfWord(kinds, arguments[++i]) : std::nullopt;
            if (!powerup) return CommandResult::Fail("--powerup needs " + Words(kinds, ", ", " or "));
            continue;
        }
        if (arguments[i] == "--mode") {
            if (i + 1 == arguments.size()) return CommandResult::Fail("--mode needs a mode; usage: " + BeginRunUsage(kinds));
            std::string error;
            modifier = ModeModifier(arguments[++i], error);
            if (!modifier) return CommandResult::Fail(error);
            continue;
        }
        auto number = platform::ParseWholeNumber(arguments[i]);
        // The range is checked before the cast below, which would otherwise change the value:
        // 2147483647 passes and 2147483648 is refused. An unknown option also ends up here, since
        // it is no whole number.
        if (seed || !number || *number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
            return CommandResult::Fail("the seed must be one 32-bit whole number, not \"" + arguments[i] + "\"; usage: " +
                                       BeginRunUsage(kinds));
        }
        seed = static_cast<int32_t>(*number);
    }

    GameManager* manager = GameManager::instance();
    AState* top = manager ? manager->topState() : nullptr;
    // Asking for this one state also refuses the command while a run, or anything else, is on top.
    // A null top covers both a missing manager and an empty stack.
    if (!top || top->GetName() != "DashboardState") {
        return CommandResult::Fail("begin-run starts from the main menu, and the state on top is " +
                                   (top ? "\"" + top->GetName() + "\"" : std::string("none (the main scene is not loaded yet)")));
    }
    if (!ThemeDatabase::loaded() || !CharacterDatabase::loaded()) {
        return CommandResult::Fail("the theme and character catalogues are still loading; try again a few frames later");
    }
    auto* loadout = dynamic_cast<LoadoutState*>(manager->FindState("Loadout"));
    GameState* game = RunState();
    TrackManager* track = game ? game->trackManager.Get() : nullptr;
    if (!loadout || !track) return CommandResult::Fail("the main scene has no loadout, run state or track manager");

    // Set before the run starts; without a seed argument the track manager's own seeding is left
    // alone.
    if (seed) track->trackSeed(*seed);
    manager->SwitchState("Loadout");
    loadout->SetModifier(modifier);
    if (powerup) {
        // Brought from the stock as the loadout does, the stock topped up by one first.
        if (PlayerData* record = PlayerData::instance()) record->Add(*powerup);
        loadout->powerupToUse(*powerup);
    }
    loadout->StartGame();
    // StartGame's outcome is judged by its effect: the run state must be on top and the track
    // active. A failure here does not undo the switch to the loadout, the seed or the added stock.
    if (manager->topState() != game || !track->Owner().IsActiveInHierarchy()) {
        return CommandResult::Fail("the run could not begin (see the log)");
    }
    Json::Value fields = Json::Value::object();
    // Read back from the run instead of echoed from the arguments, so a caller who gave no seed
    // learns which one to pass to get it again.
    fields["seed"] = track->trackSeed();
    fields["mode"] = ModeOf(game->currentModifier.get());
    return CommandResult::Ok(std::move(fields));
}

Json::Value AutopilotStatus(const Autopilot& autopilot) {
    Json::Value entry = Json::Value::object();
    const Autopilot::Stats& stats = autopilot.stats();
    entry["on"] = autopilot.IsOn();
    entry["runs"] = stats.runs;
    entry["swipes"] = stats.swipes;
    entry["hits"] = stats.hits;
    entry["powerupsUsed"] = stats.powerupsUsed;
    // A braced list of pairs that each start with a string becomes a JSON object, not an array of
    // arrays.
    entry["lastRun"] = Json::Value{{"distance", Json::Float(stats.distance)}, {"score", stats.score}, {"coins", stats.coins}};
    return entry;
}

CommandResult AutopilotCommand(platform::Engine& engine, const platform::AutomationSession::Arguments& arguments) {
    // The count is tested first, so the argument is read only when there is exactly one.
    if (arguments.size() != 1 || (arguments[0] != "on" && arguments[0] != "off")) {
        return CommandResult::Fail("usage: autopilot on|off");
    }
    Autopilot& autopilot = Autopilot::Of(engine);
    autopilot.SetOn(arguments[0] == "on");
    return CommandResult::Ok({{"autopilot", AutopilotStatus(autopilot)}});
}

} // namespace

void RegisterRunAutomation(platform::AutomationSession& session, std::span<const PowerupKind> kinds) {
    platform::Engine& engine = session.GetEngine();
    session.AddStatusProvider([kinds](Json::Value& status) { AddRunStatus(kinds, status); });
    session.AddStatusProvider([&engine](Json::Value& status) {
        // Find can give null, and then the status has no autopilot key; the command uses Of, which
        // gives a reference.
        if (const Autopilot* autopilot = Autopilot::Find(engine)) status["autopilot"] = AutopilotStatus(*autopilot);
    });
    // The usage line is put together once, at registration, from the same rows that the command
    // later matches its words against.
    session.Register("begin-run", BeginRunUsage(kinds), [kinds](const auto& arguments) { return BeginRun(kinds, arguments); });
    session.Register("autopilot", "autopilot on|off",
                     [&engine](const auto& arguments) { return AutopilotCommand(engine, arguments); });
}

} // namespace content
