#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletMemory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Bullet takes its memory from the heap itself, not with operator new: count both.
uint64_t Allocations() { return platform_bench::AllocationCount() + BulletMemory::HeapAllocations(); }

constexpr float k_Step = 0.02f;
constexpr float k_RunSpeed = 10.0f;   // world units per second
constexpr float k_CoinSpacing = 2.0f;
constexpr int k_Coins = 256;
constexpr float k_TrackLength = k_Coins * k_CoinSpacing;

// The character's trigger box: runs up and down the track; coins it meets go back to the pool and
// come back out once it is a few units past them, as a pool hands coins out again ahead.
class Runner final : public Component {
    PLATFORM_COMPONENT(Runner)
public:
    int contacts = 0;
    int collected = 0;

protected:
    void OnWake() override { m_Pooled.reserve(k_Coins); }
    void OnPhysicsStep() override {
        glm::vec3 position = GetTransform().Position();
        position.z += m_Direction * k_RunSpeed * k_Step;
        if (position.z > k_TrackLength || position.z < 0.0f) m_Direction = -m_Direction;
        GetTransform().SetPosition(position);
        for (size_t i = 0; i < m_Pooled.size();) {
            SceneObject* coin = m_Pooled[i].Get();
            if (coin && std::abs(coin->GetTransform().Position().z - position.z) > 3.0f) {
                coin->SetActive(true);
                m_Pooled[i] = m_Pooled.back();
                m_Pooled.pop_back();
            } else {
                ++i;
            }
        }
    }
    void OnTriggerEntered(Component& other) override {
        ++contacts;
        if (other.Owner().Layer() != 8) return;
        ++collected;
        other.Owner().SetActive(false);
        m_Pooled.emplace_back(other.Owner());
    }

private:
    std::vector<Ref<SceneObject>> m_Pooled;
    float m_Direction = 1.0f;
};

struct Track {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    Runner* runner = nullptr;
};

// 300 static colliders (100 ground slabs, 200 obstacles in the side lanes), 256 coin triggers in the
// middle lane, and the runner's trigger box.
Track MakeTrack() {
    Log::SetEcho(false);
    Track track;
    track.engine = std::make_unique<Engine>();
    track.world = &track.engine->AddSystem(std::make_unique<PhysicsWorld>());
    Engine& engine = *track.engine;
    for (int i = 0; i < 100; ++i) {
        SceneObject& ground = engine.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.1f, i * k_TrackLength / 100});
        ground.AddComponent<BoxCollider>(glm::vec3(4.5f, 0.2f, k_TrackLength / 100));
    }
    for (int i = 0; i < 200; ++i) {
        SceneObject& obstacle = engine.CreateObject("Obstacle");
        obstacle.SetLayer(9);
        obstacle.GetTransform().SetPosition({i % 2 ? 1.5f : -1.5f, 0.5f, 1.0f + i * k_TrackLength / 200});
        obstacle.AddComponent<BoxCollider>(glm::vec3(1, 1, 0.5f));
    }
    for (int i = 0; i < k_Coins; ++i) {
        SceneObject& coin = engine.CreateObject("Coin");
        coin.SetLayer(8);
        coin.GetTransform().SetPosition({0, 0.5f, 1.0f + i * k_CoinSpacing});
        coin.AddComponent<SphereCollider>(0.3f, glm::vec3(0.0f), true);
    }
    SceneObject& character = engine.CreateObject("Character");
    character.AddComponent<BoxCollider>(glm::vec3(1, 2, 1), glm::vec3(0, 1, 0), true);
    track.runner = &character.AddComponent<Runner>();
    return track;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    double perIteration = static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/iteration"] = perIteration;
}

// One frame of one physics step: the runner moves, the world syncs, finds new pairs and tells them.
void BM_StepWithTriggerEvents(benchmark::State& state) {
    Track track = MakeTrack();
    // Warm up over a whole lap so that every pool and cache has its steady size.
    for (int i = 0; i < 6000; ++i) track.engine->RunFrame(k_Step);
    int contactsBefore = track.runner->contacts;
    uint64_t before = Allocations();
    for (auto _ : state) track.engine->RunFrame(k_Step);
    ReportAllocations(state, before);
    state.counters["contacts/step"] =
        static_cast<double>(track.runner->contacts - contactsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepWithTriggerEvents)->Unit(benchmark::kMicrosecond);

// The queries run on a track just built (ten frames in), the state right after a scene load.

// The character's shadow ray: 100 units down against the obstacle layer.
void BM_ShadowRaycast(benchmark::State& state) {
    Track track = MakeTrack();
    track.engine->RunFrames(10);
    RaycastHit hit;
    uint64_t before = Allocations();
    float z = 0.0f;
    for (auto _ : state) {
        z = z > k_TrackLength ? 0.0f : z + 0.37f;
        benchmark::DoNotOptimize(track.world->Raycast({1.5f, 2.0f, z}, {0, -1, 0}, 100.0f, 1u << 9, hit));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ShadowRaycast)->Unit(benchmark::kMicrosecond);

// The magnet's box over the coins ahead: 20 coins inside it.
void BM_BoxOverlap20Coins(benchmark::State& state) {
    Track track = MakeTrack();
    track.engine->RunFrames(10);
    Collider* found[32];
    glm::vec3 halfExtents(20.0f, 1.0f, 10 * k_CoinSpacing - 0.5f);
    int count = 0;
    uint64_t before = Allocations();
    for (auto _ : state) {
        count = track.world->OverlapBox({0, 0.5f, 200.0f}, halfExtents, glm::quat(1, 0, 0, 0), found, 32, 1u << 8);
        benchmark::DoNotOptimize(found);
    }
    ReportAllocations(state, before);
    state.counters["found"] = count;
    if (count != 20) state.SkipWithError("the box should hold 20 coins");
}
BENCHMARK(BM_BoxOverlap20Coins)->Unit(benchmark::kMicrosecond);

// The lane test of spawning: a sphere of radius 0.4 against the obstacle layer.
void BM_LaneSphereCheck(benchmark::State& state) {
    Track track = MakeTrack();
    track.engine->RunFrames(10);
    float z = 0.0f;
    for (auto _ : state) {
        z = z > k_TrackLength ? 0.0f : z + 0.37f;
        benchmark::DoNotOptimize(track.world->CheckSphere({1.5f, 0.5f, z}, 0.4f, 1u << 9));
    }
}
BENCHMARK(BM_LaneSphereCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
