#include "AllocationCounter.h"

#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "content/ThemeContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UISystem.h"
#include "track/ThemeData.h"
#include "track/ThemeDatabase.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

// Bullet takes its memory from the heap itself, not with operator new: count both.
uint64_t Allocations() { return platform_bench::AllocationCount() + BulletMemory::HeapAllocations(); }

constexpr float k_FrameTime = 1.0f / 30.0f;

// The game as it starts, headless (null audio and renderer), with a run begun on the theme
// `themeIndex` of the catalogue and brought to maximum speed. The cheat keeps it running through
// every obstacle, so that each frame does the whole work of a moving run.
struct RunWorld {
    std::unique_ptr<Engine> engine;
    TrackManager* track = nullptr;
    RenderSystem* renderer = nullptr;

    explicit RunWorld(int themeIndex) {
        Log::SetEcho(false);
        // The game's state belongs to the engine: each world starts as a new program would.
        engine = std::make_unique<Engine>();
        engine->Random().Seed(1);
        engine->AddSystem(std::make_unique<SettingsStore>());
        engine->AddSystem(std::make_unique<InputSystem>());
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(std::make_unique<AudioSystem>());
        engine->AddSystem(std::make_unique<TweenSystem>());
        renderer = &engine->AddSystem(std::make_unique<RenderSystem>());
        engine->AddSystem(std::make_unique<UISystem>()).AttachTo(*renderer);
        content::RegisterContent(*engine);

        // As the program starts: the splash makes the music player, which loads the catalogues, then
        // opens the main scene.
        engine->LoadScene(content::FirstSceneName());
        engine->ApplySceneRequests();
        for (int i = 0; i < 200 && !engine->FindByName("TrackManager", true); ++i) engine->RunFrame(k_FrameTime);
        engine->RunFrames(2);
        if (themeIndex > 0) {
            PlayerData::instance()->themes = {ThemeDatabase::dictionnary()->at(static_cast<size_t>(themeIndex))->themeName};
        }

        SceneObject* trackObject = engine->FindByName("TrackManager", true);
        if (!trackObject) return;
        track = trackObject->GetComponent<TrackManager>();
        track->invincible = true;
        track->trackSeed(7);
        track->Begin();
        if (!track->isMoving() && track->timeToStart() < 0.0f) return;
        // Countdown, then 5 to 10 units per second at 0.2 per second, and a little more at the top.
        for (int i = 0; i < 30 * 30 && track->speed() < track->maxSpeed; ++i) engine->RunFrame(k_FrameTime);
        engine->RunFrames(60);
    }
};

// One frame of a run at maximum speed with the full track: the per-frame work of the track manager,
// the controller, the collider, physics (coins collected, obstacles passed through), clouds and the
// animations; with the second argument 1 also the renderer's collection of the frame's draw lists
// (what a window build adds before the graphics card's work; headless, nothing is drawn). Allocations are counted apart for frames that
// spawn a segment (copies of a template with its obstacles and pickups), for those that replace a
// cloud (a copy of a cloud template), and for the others.
void BM_RunFrameAtMaximumSpeed(benchmark::State& state) {
    RunWorld world(static_cast<int>(state.range(0)));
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
    const SceneObject& clouds = *track.parallaxRoot;
    for (auto _ : state) {
        const TrackSegment* newest = track.segments().back().Get();
        // A cloud left behind at the end of the last frame is replaced by a new copy in this one.
        bool cloudDue = clouds.ChildCount() < static_cast<size_t>(track.currentTheme()->cloudNumber);
        uint64_t before = Allocations();
        world.engine->RunFrame(k_FrameTime);
        if (collect) world.renderer->BuildFrame();
        uint64_t made = Allocations() - before;
        if (track.segments().back().Get() != newest) {
            ++spawnFrames;
            spawnAllocations += made;
        } else if (cloudDue) {
            ++cloudFrames;
            cloudAllocations += made;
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
    state.counters["allocs/otherFrame"] = per(otherAllocations, otherFrames);
    state.counters["otherFramesAllocating"] = static_cast<double>(otherFramesAllocating);
}
BENCHMARK(BM_RunFrameAtMaximumSpeed)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();
