#include "support/GameWorld.h"
#include "support/ReactionMargin.h"
#include "support/TrackStretch.h"

#include "platform/core/SceneObject.h"
#include "qa/Autopilot.h"
#include "track/TrackManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using testing_support::GameWorld;
using testing_support::ReactionMargin;
using testing_support::RunnerMoves;
using testing_support::TrackStretch;

constexpr int k_Seeds = 24;
constexpr float k_RunSeconds = 600.0f;
// Margins are measured up to this; a stretch that leaves more is as good as any.
constexpr float k_MostMargin = 1.0f;

struct Outcome {
    bool survived = false;
    float distance = 0.0f;  // where the first hit came, or the whole run
    float margin = k_MostMargin;  // the longest margin every move of the track left, at its tightest speed
    std::string tightest;
};

// One seed: a run on its track with the autopilot for ten minutes of running (or up to its first hit),
// and the track it spawned measured by the reaction-margin model at the lowest, a middle and the
// highest speed.
Outcome Play(int theme, int seed) {
    GameWorld world(theme);
    Outcome outcome;
    if (!world.Command("autopilot on") || !world.BeginRun(seed)) return outcome;
    TrackManager& track = *world.track;
    const Autopilot& autopilot = *Autopilot::Find(*world.engine);
    RunnerMoves moves = TrackStretch::MovesOf(track);
    TrackStretch stretch(moves);
    double ran = 0.0;
    while (ran < k_RunSeconds && autopilot.stats().hits == 0 && track.Owner().IsActiveInHierarchy()) {
        world.engine->RunFrame(GameWorld::k_FrameTime);
        stretch.Follow(track);
        if (track.isMoving()) ran += GameWorld::k_FrameTime;
    }
    outcome.survived = autopilot.stats().hits == 0 && ran >= k_RunSeconds;
    outcome.distance = track.worldDistance();
    for (float speed : {moves.minSpeed, (moves.minSpeed + moves.maxSpeed) * 0.5f, moves.maxSpeed}) {
        std::string where;
        float margin = ReactionMargin::LongestMargin(moves, speed, stretch.Segments(), k_MostMargin, where);
        if (margin < outcome.margin) {
            outcome.margin = margin;
            outcome.tightest = where + " at " + std::to_string(static_cast<int>(speed)) + " units a second";
        }
    }
    return outcome;
}

// Many tracks of the theme, each run for ten minutes by the autopilot: the share it ran without a hit,
// and the tightest stretch any of them spawned (the longest margin a person has at its hardest move).
void BM_TenMinuteRunsOfTheAutopilot(benchmark::State& state) {
    int theme = static_cast<int>(state.range(0));
    int survived = 0;
    Outcome worst;
    int worstSeed = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= k_Seeds; ++seed) {
            Outcome outcome = Play(theme, seed);
            survived += outcome.survived;
            if (outcome.margin < worst.margin || worstSeed == 0) {
                worst = outcome;
                worstSeed = seed;
            }
            std::fprintf(stderr, "theme %d seed %2d: %s after %.0f units; tightest move %.3f s (%s)\n", theme, seed,
                         outcome.survived ? "no hit" : "hit", outcome.distance, outcome.margin, outcome.tightest.c_str());
        }
    }
    std::fprintf(stderr, "theme %d: the tightest stretch, seed %d: %.3f s at %s\n", theme, worstSeed, worst.margin,
                 worst.tightest.c_str());
    state.counters["seeds"] = k_Seeds;
    state.counters["noHit%"] = 100.0 * survived / k_Seeds;
    state.counters["tightestMargin_s"] = worst.margin;
    state.counters["tightestSeed"] = worstSeed;
}
// Every theme of the content, one benchmark each.
void EveryTheme(benchmark::internal::Benchmark* benchmark) {
    for (int theme : testing_support::EveryTheme()) benchmark->Arg(theme);
}

BENCHMARK(BM_TenMinuteRunsOfTheAutopilot)->Apply(EveryTheme)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
