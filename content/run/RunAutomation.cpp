#include "content/run/RunAutomation.h"

#include "character/CharacterInputController.h"
#include "character/MissionBase.h"
#include "character/PlayerData.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/SceneObject.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>

namespace content {

namespace {

// The scene's track manager: it is inactive, and has never woken, until the first run begins.
TrackManager* FindTrackManager(platform::Engine& engine) {
    if (TrackManager* track = TrackManager::instance()) return track;
    platform::SceneObject* object = engine.FindByName("TrackManager", true);
    return object ? object->GetComponent<TrackManager>() : nullptr;
}

platform::Json::Value Vector(const glm::vec3& v) {
    return platform::Json::Value::array({platform::Json::Float(v.x), platform::Json::Float(v.y), platform::Json::Float(v.z)});
}

// The player's missions as the run advances them.
platform::Json::Value Missions() {
    platform::Json::Value list = platform::Json::Value::array();
    if (PlayerData* record = PlayerData::instance()) {
        for (const auto& mission : record->missions) {
            platform::Json::Value entry = platform::Json::Value::object();
            entry["description"] = mission->GetMissionDesc();
            entry["progress"] = platform::Json::Float(mission->progress);
            entry["max"] = platform::Json::Float(mission->max);
            list.push_back(std::move(entry));
        }
    }
    return list;
}

void AddRunStatus(platform::Engine& engine, platform::Json::Value& status) {
    TrackManager* track = FindTrackManager(engine);
    if (!track || !track->Owner().IsActiveInHierarchy()) return;
    platform::Json::Value run = platform::Json::Value::object();
    run["distance"] = platform::Json::Float(track->worldDistance());
    run["score"] = track->score();
    run["speed"] = platform::Json::Float(track->speed());
    run["multiplier"] = track->multiplier();
    run["segments"] = track->segments().size();
    run["moving"] = track->isMoving();
    run["countdown"] = platform::Json::Float(track->timeToStart());
    if (CharacterInputController* controller = track->characterController.Get()) {
        run["lane"] = controller->currentLane();
        run["lives"] = controller->currentLife();
        run["coins"] = controller->coins();
        run["premium"] = controller->premium();
        run["jumping"] = controller->isJumping();
        run["sliding"] = controller->isSliding();
        // Where the floating origin keeps the character: near 0 however far it has run.
        run["position"] = Vector(controller->GetTransform().Position());
    }
    run["missions"] = Missions();
    status["run"] = std::move(run);
}

platform::CommandResult BeginRun(platform::Engine& engine, const platform::AutomationSession::Arguments& arguments) {
    TrackManager* track = FindTrackManager(engine);
    if (!track) return platform::CommandResult::Fail("there is no track manager in the loaded scenes");
    if (track->Owner().IsActiveInHierarchy()) return platform::CommandResult::Fail("a run is already going");
    if (arguments.size() > 1) return platform::CommandResult::Fail("usage: begin-run [seed]");
    if (arguments.size() == 1) {
        int32_t seed = 0;
        const std::string& text = arguments[0];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (error != std::errc() || end != text.data() + text.size()) {
            return platform::CommandResult::Fail("the seed must be a whole number: " + text);
        }
        track->trackSeed(seed);
    }
    // A QA shortcut: it begins a run on the track manager directly, without the run screen; once the
    // run state exists it is meant to go through it.
    track->Begin();
    if (!track->Owner().IsActiveInHierarchy()) return platform::CommandResult::Fail("the run could not begin (see the log)");
    platform::Json::Value fields = platform::Json::Value::object();
    fields["seed"] = track->trackSeed();
    return platform::CommandResult::Ok(std::move(fields));
}

} // namespace

void RegisterRunAutomation(platform::AutomationSession& session) {
    platform::Engine& engine = session.GetEngine();
    session.AddStatusProvider([&engine](platform::Json::Value& status) { AddRunStatus(engine, status); });
    session.Register("begin-run", "begin-run [seed]",
                     [&engine](const platform::AutomationSession::Arguments& arguments) { return BeginRun(engine, arguments); });
}

} // namespace content
