#include "AllocationCounter.h"
#include "RunWorld.h"

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMemory.h"
#include "platform/render/RenderSystem.h"
#include "qa/Autopilot.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace platform;

namespace {

// Bullet takes its memory from the heap itself, not with operator new: count both.
uint64_t Allocations() { return platform_bench::AllocationCount() + BulletMemory::HeapAllocations(); }

constexpr float k_FrameTime = testing_support::GameWorld::k_FrameTime;

// One frame of a run at maximum speed with the full track: the per-frame work of the track manager,
// the controller, the collider, physics (coins collected, obstacles passed through), clouds and the
// animations; with the second argument 1 also the renderer's collection of the frame's draw lists
// (what a window build adds before the graphics card's work; headless, nothing is drawn). Allocations
// are counted apart for frames that spawn a segment (copies of a template with its obstacles and
// pickups), for those that replace a cloud (a copy of a cloud template), for those that make other
// objects (a power-up taken becomes the character's own copy of it), and for the others.
void BM_RunFrameAtMaximumSpeed(benchmark::State& state) {
    platform_bench::RunWorld world(static_cast<int>(state.range(0)));
    bool collect = state.range(1) == 1;
    if (!world.track || !world.track->isMoving()) {
        state.SkipWithError("the run did not begin");
        return;
    }
    TrackManager& track = *world.track;
    uint64_t spawnFrames = 0;
    uint64_t spawnAllocations = 0;
    uint64_t otherFrames = 0;
    uint64_t otherAllocations = 0;
    uint64_t otherFramesAllocating = 0;
    uint64_t cloudFrames = 0;
    uint64_t cloudAllocations = 0;
    uint64_t makingFrames = 0;
    uint64_t makingAllocations = 0;
    const SceneObject& clouds = *track.parallaxRoot;
    for (auto _ : state) {
        const TrackSegment* newest = track.segments().back().Get();
        // A cloud left behind at the end of the last frame is replaced by a new copy in this one.
        bool cloudDue = clouds.ChildCount() < static_cast<size_t>(track.currentTheme()->cloudNumber);
        uint64_t before = Allocations();
        uint64_t objectsBefore = ObjectRegistry::MadeCount();
        world.engine->RunFrame(k_FrameTime);
        if (collect) world.renderer->BuildFrame();
        uint64_t made = Allocations() - before;
        if (track.segments().back().Get() != newest) {
            ++spawnFrames;
            spawnAllocations += made;
        } else if (cloudDue) {
            ++cloudFrames;
            cloudAllocations += made;
        } else if (ObjectRegistry::MadeCount() != objectsBefore) {
            ++makingFrames;
            makingAllocations += made;
        } else {
            ++otherFrames;
            otherAllocations += made;
            otherFramesAllocating += made > 0;
        }
    }
    if (!track.isMoving()) state.SkipWithError("the run stopped");
    auto per = [](uint64_t total, uint64_t frames) { return frames ? static_cast<double>(total) / frames : 0.0; };
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["speed"] = track.speed();
    state.counters["spawnFrames%"] = 100.0 * per(spawnFrames, spawnFrames + otherFrames);
    state.counters["allocs/spawnFrame"] = per(spawnAllocations, spawnFrames);
    state.counters["allocs/cloudFrame"] = per(cloudAllocations, cloudFrames);
    state.counters["cloudFrames"] = static_cast<double>(cloudFrames);
    state.counters["allocs/makingFrame"] = per(makingAllocations, makingFrames);
    state.counters["makingFrames"] = static_cast<double>(makingFrames);
    state.counters["allocs/otherFrame"] = per(otherAllocations, otherFrames);
    state.counters["otherFramesAllocating"] = static_cast<double>(otherFramesAllocating);
}
BENCHMARK(BM_RunFrameAtMaximumSpeed)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A run played by the autopilot at top speed (no cheat: it steers past everything itself), in frames
// as a headless run makes them: the time a frame takes, and of it the autopilot's look-ahead (reading
// the track ahead and choosing its moves) and the game's own part apart. Argument: the theme.
void BM_RunFrameWithTheAutopilot(benchmark::State& state) {
    testing_support::GameWorld world(static_cast<int>(state.range(0)));
    if (!world.track || !world.Command("autopilot on") || !world.BeginRun(7)) {
        state.SkipWithError("the run did not begin");
        return;
    }
    TrackManager& track = *world.track;
    for (int i = 0; i < 60 * 30 && track.speed() < track.maxSpeed; ++i) world.engine->RunFrame(k_FrameTime);
    const Autopilot& autopilot = *Autopilot::Find(*world.engine);
    double lookAheadBefore = autopilot.LookAheadSeconds();
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) world.engine->RunFrame(k_FrameTime);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double lookAhead = autopilot.LookAheadSeconds() - lookAheadBefore;
    double frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = seconds / frames * 1e6;
    state.counters["lookAhead_us"] = lookAhead / frames * 1e6;
    state.counters["game_us"] = (seconds - lookAhead) / frames * 1e6;
    state.counters["lookAhead%"] = 100.0 * lookAhead / seconds;
    state.counters["speed"] = track.speed();
    state.counters["hits"] = autopilot.stats().hits;
    if (!track.isMoving() && autopilot.stats().hits == 0) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_RunFrameWithTheAutopilot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(9000);

} // namespace

BENCHMARK_MAIN();
