/*
 * Runs audio sources frame by frame against a capturing backend and checks both what the source
 * reports and what was actually heard. Frames last 1/30 s, so the frame counts are chosen to land
 * just before or just after a clip, delay or loop ends. The tests cover delayed and one-shot
 * plays, looping, the global pause, stopping with the owner object, volume, distance fading and
 * unusable clips. Most clips hold one constant value, so the captured peak is the gain times that
 * value.
 */
#include "AudioTestSupport.h"

#include "audio/AudioListener.h"
#include "core/Engine.h"

#include <nlohmann/json.hpp>

using namespace platform;
using audio_test::AudioTest;
using audio_test::Level;
using audio_test::Ramp;

namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelay) {
    AudioSource& source = MakeSource("Countdown", Level("beep", 1.0f));
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.IsPlaying());  // waiting counts as playing
    Frames(14);  // 0.467 s
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(capture->Peak(0.0, capture->CapturedSeconds()), 0.0f);
    // 18 frames are 0.6 s, 0.1 s past the delay, so the last full frame holds nothing but the
    // beep.
    Frames(4);
    EXPECT_GT(source.Time(), 0.0f);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 30.0), 0.5f);
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsClipAndLeavesTheSourceClipPlaying) {
    AudioSource& source = MakeSource("Character", Level("music", 2.0f, 0.25f));
    source.SetLoop(true);
    source.Play();
    auto jump = Level("jump", 0.5f, 0.5f);
    source.PlayOneShot(jump);
    // The one-shot has a voice of its own beside the looping clip's voice.
    EXPECT_EQ(audio->ActiveVoiceCount(), 2);
    // 14 frames are 0.467 s, just short of the 0.5 s jump. Two more reach 0.533 s, and the
    // half-frame window then starts after the jump has ended.
    Frames(14);
    EXPECT_EQ(audio->ActiveVoiceCount(), 2);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 30.0), 0.75f);  // both at once
    Frames(2);
    EXPECT_EQ(audio->ActiveVoiceCount(), 1);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 60.0), 0.25f);
    EXPECT_EQ(source.Clip()->Name(), "music");
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AClipEndsUnlessItLoopsAndSwitchingLoopOffLetsThePassFinish) {
    AudioSource& source = MakeSource("Stem", Level("stem", 0.5f));
    source.Play();
    // 16 frames are 0.533 s, just past the end of the 0.5 s clip.
    Frames(16);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    Frames(40);  // more than two passes
    EXPECT_TRUE(source.IsPlaying());
    // 40 frames are 1.333 s, which is two passes of 0.5 s and 0.333 s into the third.
    EXPECT_NEAR(source.Time(), std::fmod(40.0 / 30.0, 0.5), 1e-4);
    // With looping off, the 0.167 s left of this pass still plays. It ends within 5 frames, so the
    // last 0.1 s of the 16 is silent.
    source.SetLoop(false);
    Frames(16);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(RecentPeak(0.1), 0.0f);
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsEverySourceAndResumesWhereItWas) {
    AudioSource& source = MakeSource("Music", Ramp("ramp", 2.0f));
    source.Play();
    Frames(15);
    float before = source.Time();
    float lastHeard = capture->Samples().back();
    EXPECT_NEAR(before, 0.5f, 1e-4f);

    audio->SetPaused(true);
    // Remembers where the capture stood, both to show that it doesn't grow during the pause and to
    // find the first sample after it.
    size_t captured = capture->Samples().size();
    Frames(60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), before);
    EXPECT_EQ(capture->Samples().size(), captured);  // nothing sounded

    audio->SetPaused(false);
    Frames(1);
    EXPECT_NEAR(source.Time(), before + 1.0f / 30.0f, 1e-4f);
    // The first sample after the pause carries on from the last one before it.
    EXPECT_NEAR(capture->Samples()[captured], lastHeard, 2.0f / (2.0f * audio_test::k_Rate));
}

TEST_F(AudioSourceTest, TheGlobalPauseHoldsDelayedPlaysAndSourcesStartedDuringIt) {
    AudioSource& countdown = MakeSource("Countdown", Level("beep", 1.0f));
    countdown.PlayDelayed(0.5f);
    Frames(6);  // 0.2 s of the delay
    audio->SetPaused(true);
    AudioSource& late = MakeSource("Late", Level("late", 1.0f));
    late.Play();
    // One second of paused frames is longer than the whole delay, so the countdown would have
    // started here if the pause didn't hold it.
    Frames(30);
    EXPECT_FLOAT_EQ(late.Time(), 0.0f);
    audio->SetPaused(false);
    Frames(6);
    EXPECT_FLOAT_EQ(countdown.Time(), 0.0f);  // 0.4 s of the 0.5 s delay
    EXPECT_GT(late.Time(), 0.0f);
    // The delay has now run for 18 unpaused frames, 0.6 s, and is over.
    Frames(6);
    EXPECT_GT(countdown.Time(), 0.0f);
}

TEST_F(AudioSourceTest, SourcesStopWithTheirObjectAndWhenTheirClipChanges) {
    AudioSource& hidden = MakeSource("Hidden", Level("a", 2.0f));
    AudioSource& destroyed = MakeSource("Destroyed", Level("b", 2.0f));
    AudioSource& changed = MakeSource("Changed", Level("c", 2.0f));
    for (AudioSource* source : {&hidden, &destroyed, &changed}) source->Play();
    destroyed.PlayOneShot(Level("d", 2.0f));
    // Three source clips and the one-shot.
    EXPECT_EQ(audio->ActiveVoiceCount(), 4);

    hidden.Owner().SetActive(false);
    engine().Destroy(destroyed.Owner());
    // A new clip stops the old one and doesn't start by itself.
    changed.SetClip(Level("e", 2.0f));
    Frames(1);  // the destroyed object goes at the end of this frame
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
    // One more frame, so that the window below holds only output from after everything stopped.
    Frames(1);
    EXPECT_EQ(RecentPeak(1.0 / 30.0), 0.0f);

    // An inactive source can't start.
    hidden.Play();
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_TRUE(log().Contains("inactive audio source", LogLevel::Warning));
}

TEST_F(AudioSourceTest, VolumeChangesAreHeardFromTheEndOfTheFrame) {
    AudioSource& source = MakeSource("Stem", Level("stem", 2.0f, 1.0f));
    source.SetLoop(true);
    source.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 30.0), 1.0f);
    source.SetVolume(0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 60.0), 0.25f);
    // Volume is clamped to the range's top of 1.
    source.SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);

    nlohmann::ordered_json described;
    source.Describe(described);
    EXPECT_EQ(described["clip"], "stem");
    EXPECT_EQ(described["playing"], true);
    EXPECT_EQ(described["loop"], true);
}

// A source with an audible range: in full near the listener, fading to nothing at its far end; before
// any listener has said where it is, in full wherever it is.
TEST_F(AudioSourceTest, ASourceWithARangeFadesWithTheListenersDistance) {
    AudioSource& hum = MakeSource("Hum", Level("hum", 2.0f, 1.0f));
    hum.SetLoop(true);
    hum.SetAudibleRange(2.0f, 10.0f);
    hum.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    hum.Play();
    Frames(2);
    // The source is 30 away, far outside its range, yet heard in full because there is no listener
    // yet.
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 60.0), 1.0f);
    engine().CreateObject("Ears").AddComponent<AudioListener>();
    // Between the two ends the gain falls in a straight line, (10 - distance) / (10 - 2): 8 gives
    // 0.25 and 6 gives 0.5. It is 1 up to distance 2 and 0 from 10 on.
    const std::pair<float, float> heard[] = {{30.0f, 0.0f}, {10.0f, 0.0f}, {8.0f, 0.25f}, {6.0f, 0.5f}, {2.0f, 1.0f}, {0.5f, 1.0f}};
    for (auto [distance, gain] : heard) {
        SCOPED_TRACE(distance);
        // The offset (0, 0.6, 0.8) has length 1, so the source sits exactly at the given distance
        // while both axes count towards it.
        hum.GetTransform().SetPosition({0.0f, distance * 0.6f, distance * 0.8f});
        Frames(2);
        EXPECT_NEAR(RecentPeak(1.0 / 60.0), gain, 1e-5f);
    }
    hum.SetAudibleRange(4.0f, 3.0f);  // no range: heard alike everywhere
    hum.GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 60.0), 1.0f);
}

TEST_F(AudioSourceTest, BadClipsAreLoggedAndSilent) {
    struct Case {
        const char* what;
        int channels;
        int rate;
        size_t samples;
    };
    // 101 samples can't be split into frames of two channels. The name doubles as the text looked
    // for in the log.
    for (const Case& c : {Case{"three channels", 3, 8000, 300}, Case{"no rate", 1, 0, 100}, Case{"half a frame", 2, 8000, 101}}) {
        auto clip = AudioClip::FromFloat(c.what, c.channels, c.rate, std::vector<float>(c.samples, 0.5f));
        // A bad format still gives a clip, of length 0, so callers can use it without a null
        // check.
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->Length(), 0.0f) << c.what;
        EXPECT_TRUE(log().Contains(c.what, LogLevel::Error)) << c.what;
        AudioSource& source = MakeSource(c.what, clip);
        source.Play();
        Frames(1);
        EXPECT_FALSE(source.IsPlaying()) << c.what;
    }
    // 16000 samples over 2 channels are 8000 frames, one second at this rate.
    EXPECT_FLOAT_EQ(AudioClip::FromPcm16("pcm", 2, 8000, std::vector<int16_t>(16000, 16384))->Length(), 1.0f);
}

} // namespace
