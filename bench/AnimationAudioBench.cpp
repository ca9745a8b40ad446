/*
 * Times whole engine frames with animation, particles and audio active together, and reports the
 * average number of heap allocations per frame. The scene is built and warmed up before the timed
 * loop, which then keeps poking it with triggers and volume changes so that the frames are not
 * idle. All animators share one controller, and all sources share one clip and one mixer group.
 */
#include "AllocationCounter.h"

#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

// A running character's machine: runs, with a hit reaction on a trigger now and then.
std::shared_ptr<const AnimatorController> RunnerController() {
    auto controller = std::make_shared<AnimatorController>("Runner");
    controller->AddBool("Moving", true);
    controller->AddFloat("JumpSpeed", 1.0f);
    controller->AddTrigger("Hit");
    controller->AddState("Run", 0.6f).WithPose(Pose::Run).WithSpeedParameter("JumpSpeed");
    controller->AddState("Hit", 0.4f, false).WithPose(Pose::Shake);
    controller->AddAnyStateTransition("Hit").When("Hit").Over(0.1f);
    // The way back to Run; without it a character once hit would stay in the Hit state.
    controller->AddTransition("Hit", "Run").AtExitTime(1.0f).Over(0.1f);
    return controller;
}

// 200 animated characters with a pose child, 20 looping particle effects and 32 looping sources
// through a three-group mixer on the null backend.
void BM_FrameOfAnimationAndAudio(benchmark::State& state) {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>();
    engine->AddSystem(std::make_unique<AudioSystem>());
    auto controller = RunnerController();
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject& character = engine->CreateObject("Character");
        engine->CreateObject("Pose", character);
        // The engine owns the components; these pointers stay usable because nothing in the
        // benchmark destroys the objects.
        animators.push_back(&character.AddComponent<Animator>(controller));
    }
    for (int i = 0; i < 20; ++i) {
        auto& effect = engine->CreateObject("Effect").AddComponent<ParticleEffect>();
        effect.loop = true;
        effect.gravity = 5.0f;
    }
    auto mixer = std::make_shared<AudioMixer>();
    auto music = mixer->AddGroup("Music", mixer->Master());
    mixer->ExposeVolume("MusicVolume", music);
    // 22050 samples at a rate of 22050 make one second of a constant 0.1.
    auto clip = AudioClip::FromFloat("loop", 1, 22050, std::vector<float>(22050, 0.1f));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& source = engine->CreateObject("Stem").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetOutputGroup(music);
        source.Play();
        sources.push_back(&source);
    }
    // Warm-up frames come before the counter is read, so first-use allocations stay out of the
    // result.
    engine->RunFrames(60);
    uint64_t before = platform_bench::AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        // Every tenth frame hits one character. As 200 is a multiple of 10, only indices 0, 10, up
        // to 190 come up, each once in 200 frames.
        if (++frame % 10 == 0) animators[static_cast<size_t>(frame % 200)]->SetTrigger("Hit");
        // Frame 33 sets source 1 to volume 0.3; the volume cycles from 0.0 to 0.9.
        sources[static_cast<size_t>(frame % 32)]->SetVolume(static_cast<float>(frame % 10) / 10.0f);
        // Steps from 0 down to -79 and starts over.
        mixer->SetFloat("MusicVolume", -static_cast<float>(frame % 80));
        engine->RunFrame(1.0f / 30.0f);
    }
    // This is an average, so one allocation every tenth frame would show as 0.1.
    state.counters["allocs/frame"] =
        static_cast<double>(platform_bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfAnimationAndAudio)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
