/*
 * Tests the OpenAL backend directly, then under a whole AudioSystem, and last the silent backend
 * that takes over when a device can't be opened. The first two skip themselves where no OpenAL
 * device opens. Direct voice tests run in real time, while the AudioSystem tests advance by engine
 * frames.
 */
#include "AudioTestSupport.h"

#include "audio/openal/OpenAlAudioBackend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace platform;
using audio_test::Level;

namespace {

using AudioBackendTest = testing_support::EngineTest;

std::unique_ptr<OpenAlAudioBackend> OpenDefaultDevice() {
    // Machines without a sound card still have OpenAL Soft's "No Output" device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The driver choice must be in the environment before the device is opened. The final 0 in the
    // call above keeps a value that is already set. Callers must check the result for null.
    return OpenAlAudioBackend::Open();
}

TEST_F(AudioBackendTest, OpenAlVoicesStartPauseResumeAndStop) {
    auto backend = OpenDefaultDevice();
    if (!backend) GTEST_SKIP() << "no OpenAL device can be opened here";
    auto clip = Level("long", 4.0f);
    backend->SetPaused(true);
    backend->Start(3, clip, 1.5, false, 0.5f);
    EXPECT_FALSE(backend->VoiceSounding(3));  // waits for the pause to end
    backend->SetPaused(false);
    EXPECT_TRUE(backend->VoiceSounding(3));
    EXPECT_GE(backend->VoiceOffset(3), 1.5 - 1e-3);  // from its offset
    // The upper bound allows a full second for a slow machine, yet still shows that the voice did
    // not start far beyond its offset.
    EXPECT_LT(backend->VoiceOffset(3), 2.5);
    backend->SetPaused(true);
    double held = backend->VoiceOffset(3);
    // The device plays in real time and not by engine frames, so only a real wait can show that a
    // paused voice holds its place.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(backend->VoiceSounding(3));
    EXPECT_DOUBLE_EQ(backend->VoiceOffset(3), held);
    backend->SetPaused(false);
    EXPECT_TRUE(backend->VoiceSounding(3));
    backend->Stop(3);
    EXPECT_FALSE(backend->VoiceSounding(3));
    backend->Start(4, Level("empty", 0.0f), 0.0, true, 1.0f);  // nothing to play, and no error
    EXPECT_FALSE(backend->VoiceSounding(4));
}

TEST_F(AudioBackendTest, OpenAlRunsTheGameAudioOnTheNullDevice) {
    auto backend = OpenDefaultDevice();
    if (!backend) GTEST_SKIP() << "no OpenAL device can be opened here";
    EXPECT_FALSE(backend->DeviceName().empty());
    AudioSystem& audio = engine().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));

    auto& source = engine().CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(Level("music", 0.5f));
    source.Play();
    source.PlayOneShot(AudioClip::FromFloat("stereo", 2, 22050, std::vector<float>(4410, 0.1f)));
    source.PlayOneShot(Level("empty", 0.0f));
    source.SetVolume(0.5f);
    source.SetLoop(true);
    Frames(3);
    audio.SetPaused(true);
    // This sound is requested while the system is paused, so the frames that follow cover a
    // delayed start both during the pause and after it.
    source.PlayDelayed(0.1f);
    Frames(3);
    audio.SetPaused(false);
    Frames(10);
    // The frames run add up to more than half a second, so the 0.5 s clip is still playing because
    // looping was turned on.
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioBackendTest, ADeviceThatCantBeOpenedFallsBackToSilence) {
    // The caller always gets a usable backend here rather than null, and the failure shows up as a
    // single warning.
    auto backend = AudioSystem::OpenBackend(AudioBackendKind::OpenAL, "No Such Sound Card");
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->Name(), "null");
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);

    // Silent, the clock still runs: a clip ends after its length.
    engine().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    auto& source = engine().CreateObject("Jump").AddComponent<AudioSource>();
    source.PlayOneShot(Level("jump", 0.5f));
    // Fourteen frames are 0.467 s, just short of the 0.5 s clip, and two more take it past the
    // end.
    Frames(14);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
