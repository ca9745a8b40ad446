/*
 * Builds a plain-text report from the flow's top state, the autopilot's statistics and, for a run
 * still in progress, the track. Of gathers the numbers first, lets the live track override some of
 * them, then appends the lines one after another. The picture comes last and is the step that
 * touches the disk.
 */
#include "app/RunSummary.h"

#include "character/CharacterInputController.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "qa/Autopilot.h"
#include "track/TrackManager.h"

#include <fmt/format.h>

#include <cmath>

namespace app {

namespace {

// Where the game got to, as a player would say it.
std::string StateReached(platform::Engine& engine) {
    GameManager* manager = GameManager::instance();
    AState* top = manager ? manager->topState() : nullptr;
    if (!top) return "the start-up screens";
    std::string name = top->GetName();
    // Paused is asked before finished, so a run that is both reads as paused. The cast also
    // recognises types derived from GameState.
    if (auto* game = dynamic_cast<GameState*>(top)) {
        if (game->isPaused()) return "a run, paused (state \"Game\")";
        if (game->isFinished()) return "the end of a run (state \"Game\", the character down)";
        return "a run, still going (state \"Game\")";
    }
    (void)engine;
    if (name == "DashboardState") return "the main menu (state \"DashboardState\")";
    if (name == "Loadout") return "the loadout (state \"Loadout\")";
    if (name == "GameOver") return "the game over screen (state \"GameOver\")";
    return "state \"" + name + "\"";
}

std::string Picture(platform::Engine& engine, const std::filesystem::path& folder) {
    platform::RenderSystem* renderer = engine.FindSystem<platform::RenderSystem>();
    if (!renderer) return "none (this game has no renderer)";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    std::filesystem::path file = folder / "last-frame.png";
    std::string error;
    // A missing picture does not fail the summary: the reason takes the place of the path. When
    // the folder can't be made, `code` is set and no screenshot is tried.
    if (code || !renderer->Screenshot(file, error)) return "none (" + (code ? code.message() : error) + ")";
    return std::filesystem::absolute(file, code).string();
}

} // namespace

std::string RunSummary::Of(platform::Engine& engine, const std::filesystem::path& pictures) {
    const Autopilot* autopilot = Autopilot::Find(engine);
    Autopilot::Stats stats = autopilot ? autopilot->stats() : Autopilot::Stats{};
    // A run going on counts as it stands.
    TrackManager* track = TrackManager::instance();
    // Only distance, score and coins come from the live track; hits, power-ups, runs and swipes
    // stay the autopilot's. Coins do too when the track has no character.
    if (track && track->Owner().IsActiveInHierarchy()) {
        stats.distance = track->worldDistance();
        stats.score = track->score();
        if (const CharacterInputController* controller = track->characterController.Get()) stats.coins = controller->coins();
    }
    double seconds = engine.Time().time;
    std::string text = fmt::format("Vontels Runner ran for {:.0f} seconds of game time{}.\n", seconds,
                                   autopilot && autopilot->IsOn() ? ", the autopilot at the controls" : "");
    text += fmt::format("  got to:          {}\n", StateReached(engine));
    // The format alone would round to the nearest metre; with the floor, 99.7 shows as 99, not
    // 100.
    text += fmt::format("  distance:        {:.0f} m\n", std::floor(stats.distance));
    text += fmt::format("  score:           {}\n", stats.score);
    text += fmt::format("  coins:           {}\n", stats.coins);
    // These lines need only an autopilot that exists, even one switched off, while the mention in
    // the first line also needs it to be on.
    if (autopilot) {
        text += fmt::format("  hits:            {}\n", stats.hits);
        text += fmt::format("  power-ups used:  {}\n", stats.powerupsUsed);
        text += fmt::format("  runs begun:      {} ({} swipes)\n", stats.runs, stats.swipes);
    }
    text += fmt::format("  last frame:      {}\n", Picture(engine, pictures));
    return text;
}

} // namespace app
