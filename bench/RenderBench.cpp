#include "AllocationCounter.h"
#include "RunWorld.h"

#include "content/demo/RenderDemo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "track/TrackManager.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace platform;

namespace {

// An engine with a renderer (offscreen OpenGL when it can be made, else null) and a UI painting into it.
struct Stage {
    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;
    UISystem* ui = nullptr;
    bool gl = false;

    Stage() {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        renderer = &engine->AddSystem(std::make_unique<RenderSystem>());
        ui = &engine->AddSystem(std::make_unique<UISystem>());
        ui->AttachTo(*renderer);
        std::string error;
        gl = renderer->EnsureCapture(error);
    }
};

SceneObject& UiBox(Engine& engine, SceneObject& parent, glm::vec2 position, glm::vec2 size) {
    SceneObject& object = engine.CreateObject("Element", parent);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// 600 meshes (6 materials; boxes, cylinders, coins and spheres, or boxes only; spread over a track
// ahead of the camera) and 80 UI elements (40 sliced panels with buttons, 40 texts). The triangles
// drawn, for the rasteriser's share of the time.
size_t BuildBusyScene(Engine& engine, bool boxesOnly) {
    SceneObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 3, -6});
    cameraObject.GetTransform().SetEulerAngles({12, 0, 0});
    cameraObject.AddComponent<Camera>().farClip = 300.0f;
    std::shared_ptr<Mesh> meshes[] = {MeshFactory::Box(), MeshFactory::Cylinder(), MeshFactory::Disc(), MeshFactory::Sphere()};
    if (boxesOnly) meshes[1] = meshes[2] = meshes[3] = meshes[0];
    size_t triangles = 0;
    std::shared_ptr<Material> materials[6];
    for (int i = 0; i < 6; ++i) materials[i] = Material::Create("m" + std::to_string(i), {0.2f * i, 0.5f, 1.0f - 0.15f * i, 1.0f});
    for (int i = 0; i < 600; ++i) {
        SceneObject& object = engine.CreateObject("Item");
        object.GetTransform().SetPosition({static_cast<float>(i % 5) - 2.0f, 0.5f, static_cast<float>(i / 5) * 1.5f});
        MeshRenderer::Attach(object, meshes[i % 4], materials[i % 6]);
        triangles += meshes[i % 4]->Indices().size() / 3;
    }
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        glm::vec2 at(80.0f + static_cast<float>(i % 8) * 150.0f, 80.0f + static_cast<float>(i / 8) * 120.0f);
        SceneObject& panel = UiBox(engine, canvas, at, {140, 50});
        panel.AddComponent<Image>(SpriteFactory::RoundedPanel(12), glm::vec4(0.2f, 0.5f, 0.9f, 1.0f)).mode = Image::Mode::Sliced;
        panel.AddComponent<Button>().targetGraphic = panel.GetComponent<Image>();
        SceneObject& label = UiBox(engine, canvas, at + glm::vec2(0, 40), {140, 30});
        label.AddComponent<Text>("Label " + std::to_string(i), 20.0f);
    }
    return triangles;
}

// CPU time to collect, cull, batch and hand one frame of 600 meshes and 80 UI elements to OpenGL.
// On llvmpipe the "graphics card" is this CPU: its vertex shading and triangle setup run inside the
// draw calls, on this thread, and make most of the time (argument 1: boxes only, few triangles).
void BM_SubmitFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.gl) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    size_t triangles = BuildBusyScene(*stage.engine, state.range(0) == 1);
    // Warm up: meshes uploaded, atlas filled, and the software rasteriser's shader variants compiled
    // (llvmpipe's compiler allocates while it works; a steady frame allocates nothing).
    Bitmap warm;
    std::string error;
    for (int i = 0; i < 10; ++i) stage.renderer->Capture(warm, error);
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) {
        stage.renderer->BuildFrame();
        stage.renderer->Backend().Draw(stage.renderer->Frame(), RenderTarget::Offscreen);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = stage.renderer->LastStats().drawCalls;
    state.counters["quads"] = static_cast<double>(stage.renderer->Frame().overlay.QuadCount());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_SubmitFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame collected only (what any backend gets), without the OpenGL calls.
void BM_BuildFrame(benchmark::State& state) {
    Stage stage;
    BuildBusyScene(*stage.engine, false);
    stage.renderer->BuildFrame();
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) stage.renderer->BuildFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// Whole frames of the render demo at 1280x720 offscreen: the frame loop, drawing, and reading the
// pixels back (which waits for the rasteriser to finish).
void BM_DemoFrameOffscreen(benchmark::State& state) {
    Stage stage;
    if (!stage.gl) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    content::RegisterRenderDemo(*stage.engine);
    stage.engine->LoadScene("RenderDemo");
    stage.engine->ApplySceneRequests();
    Bitmap pixels;
    std::string error;
    for (int i = 0; i < 10; ++i) {
        stage.engine->RunFrame(1.0f / 30.0f);
        stage.renderer->Capture(pixels, error);
    }
    uint64_t before = platform_bench::AllocationCount();
    for (auto _ : state) {
        stage.engine->RunFrame(1.0f / 30.0f);
        stage.renderer->BuildFrame();
        stage.renderer->Backend().Draw(stage.renderer->Frame(), RenderTarget::Offscreen);
        stage.renderer->Backend().ReadPixels(pixels);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU seconds of every thread of the process so far.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What each part of a run's frame costs the rasteriser: one frame of a run at top speed (1280x720,
// offscreen), drawn whole again and again with one part left out (argument: 0 nothing left out, 1 the
// UI, 2 the sky and the land, 3 the fog, 4 the world's bend, 5 the shadows and other blended
// surfaces, 6 the whole 3D scene, 7 all but the clear). The difference to the whole frame is that
// part's cost. Run it on the cores a player has: taskset -c 0,1 build/bench/bench_RenderBench.
void BM_RunFrameWithout(benchmark::State& state) {
    platform_bench::RunWorld world(0, true);
    std::string error;
    if (!world.track || !world.track->isMoving() || !world.renderer->EnsureCapture(error)) {
        state.SkipWithError("no run or no OpenGL context");
        return;
    }
    world.renderer->BuildFrame();
    RenderFrame frame = world.renderer->Frame();
    auto dropBatches = [&](auto leaveOut) {
        for (CameraPass& pass : frame.passes) {
            auto first = frame.batches.begin() + pass.firstBatch;
            // Batches are only read through their pass: moving the kept ones to its front is enough.
            auto end = std::stable_partition(first, first + pass.batchCount, [&](const DrawBatch& batch) { return !leaveOut(batch); });
            pass.batchCount = static_cast<uint32_t>(end - first);
        }
    };
    auto dropScene = [&] {
        for (CameraPass& pass : frame.passes) pass.batchCount = pass.particleBatchCount = 0;
    };
    switch (state.range(0)) {
    case 1: frame.overlay.Clear(); break;
    case 2: dropBatches([](const DrawBatch& batch) { return batch.material->background; }); break;
    case 3: frame.settings.fog = false; break;
    case 4: frame.bend = 0.0f; break;
    case 5: dropBatches([](const DrawBatch& batch) { return batch.material->transparent; }); break;
    case 6: dropScene(); break;
    case 7:
        dropScene();
        frame.overlay.Clear();
        break;
    default: break;
    }
    Bitmap pixels;
    RenderBackend& backend = world.renderer->Backend();
    for (int i = 0; i < 5; ++i) backend.Draw(frame, RenderTarget::Offscreen);
    double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        backend.Draw(frame, RenderTarget::Offscreen);
        backend.ReadPixels(pixels);  // waits for the rasteriser
    }
    // The rasteriser's threads too: steadier than the wall clock on a machine that does other work.
    state.counters["cpuMs/frame"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunFrameWithout)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same a fixed number of times, for counting instructions (bench/render-instructions): the count of
// eleven frames less that of one is ten frames' worth, whatever the setting up cost.
BENCHMARK(BM_RunFrameWithout)->Name("BM_RunFrameWithout/once")->DenseRange(0, 7)->Iterations(1);
BENCHMARK(BM_RunFrameWithout)->Name("BM_RunFrameWithout/eleven")->DenseRange(0, 7)->Iterations(11);

} // namespace

BENCHMARK_MAIN();
