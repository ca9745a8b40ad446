/*
 * Measures the engine's basic costs: updating components, resuming routines and copying object
 * trees. The benchmarks each build a fresh engine and scene outside the timed loop; those that
 * report allocations also run a few frames first and then compare the allocation counter before
 * and after the loop. The last one is a check as well as a measurement, as it reports an error if
 * a steady frame allocates at all.
 */
#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

class EmptyUpdate final : public Component {
    PLATFORM_COMPONENT(EmptyUpdate)
protected:
    // ClobberMemory makes the compiler treat memory as touched, so the otherwise empty update is
    // not optimised into nothing.
    void OnFrame() override { benchmark::ClobberMemory(); }
};

class Waiter final : public Component {
    PLATFORM_COMPONENT(Waiter)
public:
    // Never finishes, so the number of waiting routines stays constant over the whole measurement.
    Routine WaitForever() {
        for (;;) co_await NextFrame{};
    }
};

// Holds a reference into its own copy, so copying has something to remap.
class Linked final : public Component {
    PLATFORM_COMPONENT(Linked)
public:
    Ref<SceneObject> target;
    void VisitRefs(RefVisitor& visit) override { visit(target); }
};

std::unique_ptr<Engine> MakeEngine() {
    Log::SetEcho(false);
    return std::make_unique<Engine>();
}

// Per-frame cost of 10,000 active components whose update does nothing.
void BM_FrameOf10000EmptyUpdates(benchmark::State& state) {
    auto engine = MakeEngine();
    // 100 holders with 100 components each make the 10,000 that the ns/component counter below
    // assumes; change them together.
    for (int i = 0; i < 100; ++i) {
        SceneObject& holder = engine->CreateObject("Holder");
        for (int k = 0; k < 100; ++k) holder.AddComponent<EmptyUpdate>();
    }
    engine->RunFrames(2);
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) engine->RunFrame(1.0f / 30.0f);
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Rate and invert together turn the total of updates into time per update: a 500 microsecond
    // frame over 10,000 components gives 50 nanoseconds.
    state.counters["ns/component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10000EmptyUpdates)->Unit(benchmark::kMicrosecond);

// Resuming 10,000 routines that each wait for the next frame.
void BM_Resume10000Routines(benchmark::State& state) {
    auto engine = MakeEngine();
    Waiter& waiter = engine->CreateObject("Waiter").AddComponent<Waiter>();
    // One component carries all the routines, so the figure reflects resuming them and not walking
    // many objects.
    for (int i = 0; i < 10000; ++i) waiter.StartRoutine(waiter.WaitForever());
    // Gets the routines started and waiting before anything is counted.
    engine->RunFrames(2);
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) engine->RunFrame(1.0f / 30.0f);
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["ns/routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

// Copying a 20-object template (a root with 19 descendants, two levels deep) and destroying the copy.
void BM_Copy20ObjectTemplate(benchmark::State& state) {
    auto engine = MakeEngine();
    SceneObject& root = engine->TemplateLibrary().CreateObject("Segment");
    root.AddComponent<Linked>();
    // The root, 3 branches, 15 leaves and the extra object add up to 20. Branches refer to the
    // root and leaves to their branch, so these references point inside the tree being copied.
    for (int i = 0; i < 3; ++i) {
        SceneObject& branch = engine->CreateObject("Branch", root);
        branch.AddComponent<Linked>().target = Ref<SceneObject>(root);
        for (int k = 0; k < 5; ++k) engine->CreateObject("Leaf", branch).AddComponent<Linked>().target = Ref<SceneObject>(branch);
    }
    engine->CreateObject("Extra", root);
    for (auto _ : state) {
        SceneObject& copy = engine->Copy(root);
        benchmark::DoNotOptimize(&copy);
        // Only the Copy call is timed. Destroying the copy and running a zero-length frame happen
        // with the timer stopped, and removing each copy keeps the scene from growing between
        // iterations.
        state.PauseTiming();
        engine->Destroy(copy);
        engine->RunFrame(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy20ObjectTemplate)->Unit(benchmark::kMicrosecond);

// A steady frame of an unchanging scene with hierarchy, updates and a waiting routine allocates nothing.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int i = 0; i < 50; ++i) {
        SceneObject& parent = engine->CreateObject("Parent");
        parent.AddComponent<EmptyUpdate>();
        engine->CreateObject("Child", parent).AddComponent<EmptyUpdate>();
    }
    Waiter& waiter = engine->CreateObject("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitForever());
    engine->RunFrames(3);
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) engine->RunFrame(1.0f / 30.0f);
    // Taken before the counter is stored, because adding an entry to the counters map allocates
    // too.
    uint64_t allocations = platform_bench::AllocationCount() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // A single allocation over all iterations is enough to fail, even where the average would look
    // like zero.
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_SteadyFrameAllocations);

} // namespace

BENCHMARK_MAIN();
