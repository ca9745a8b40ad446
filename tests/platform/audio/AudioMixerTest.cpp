/*
 * Plays constant-level clips through a tree of volume groups and checks the captured peak, which
 * is the sum over the sounding sources of clip level times source volume times every group gain up
 * to Master. Volumes are set in decibels through exposed parameter names. The remaining tests
 * cover the parameter limits, the decibel conversion, the lookup of groups by path and the refusal
 * of groups that belong to another mixer.
 */
#include "AudioTestSupport.h"

#include "audio/AudioMixer.h"

using namespace platform;
using audio_test::AudioTest;
using audio_test::Level;

namespace {

// The game's shape of mixer: Master with Music and SFX, and a stem group under Music.
struct GameMixer {
    // Members are initialised in the order they are declared, so the mixer must come before its
    // groups and music before stems, its child.
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>("Game");
    std::shared_ptr<AudioMixerGroup> music = mixer->AddGroup("Music", mixer->Master());
    std::shared_ptr<AudioMixerGroup> stems = mixer->AddGroup("Stems", music);
    std::shared_ptr<AudioMixerGroup> sfx = mixer->AddGroup("SFX", mixer->Master());

    GameMixer() {
        // Stems gets no parameter of its own, so the tests change it only through Music or Master
        // above it.
        mixer->ExposeVolume("MasterVolume", mixer->Master());
        mixer->ExposeVolume("MusicVolume", music);
        mixer->ExposeVolume("MasterSFXVolume", sfx);
    }
};

using AudioMixerTest = AudioTest;

TEST_F(AudioMixerTest, MinusEightyDecibelsSilencesAGroupAndEverythingBelowIt) {
    GameMixer game;
    AudioSource& stem = MakeSource("Stem", Level("stem", 2.0f, 0.5f));
    AudioSource& coin = MakeSource("Coin", Level("coin", 2.0f, 0.25f));
    stem.SetOutputGroup(game.stems);
    coin.SetOutputGroup(game.sfx);
    stem.Play();
    coin.Play();
    Frames(1);
    // Both voices add up: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 30.0), 0.75f);

    ASSERT_TRUE(game.mixer->SetFloat("MusicVolume", -80.0f));
    // A frame lasts 1/30 s, so the half-frame window below sees only the end of the second frame,
    // clear of anything captured at the old gain.
    Frames(2);
    EXPECT_FLOAT_EQ(RecentPeak(1.0 / 60.0), 0.25f);  // only the effects

    ASSERT_TRUE(game.mixer->SetFloat("MusicVolume", 0.0f));
    ASSERT_TRUE(game.mixer->SetFloat("MasterVolume", -80.0f));
    Frames(2);
    EXPECT_EQ(RecentPeak(1.0 / 60.0), 0.0f);
    EXPECT_TRUE(stem.IsPlaying());  // silent, not stopped
}

TEST_F(AudioMixerTest, GroupGainsMultiplyDownTheTree) {
    GameMixer game;
    AudioSource& stem = MakeSource("Stem", Level("stem", 2.0f, 1.0f));
    stem.SetOutputGroup(game.stems);
    stem.SetVolume(0.5f);
    // -6.0206 dB is a gain of 10^(-6.0206/20) = 0.5, so the stem is heard at 0.5 (source) x 0.5
    // (Music) x 0.5 (Master) = 0.125.
    game.mixer->SetFloat("MasterVolume", -6.0206f);
    game.mixer->SetFloat("MusicVolume", -6.0206f);
    stem.Play();
    Frames(2);
    EXPECT_NEAR(RecentPeak(1.0 / 60.0), 0.125f, 1e-4f);
}

TEST_F(AudioMixerTest, ExposedParametersReadBackClampedAndRejectBadInput) {
    GameMixer game;
    float level = 1.0f;
    EXPECT_TRUE(game.mixer->GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, 0.0f);
    EXPECT_TRUE(game.mixer->SetFloat("MusicVolume", -40.0f));
    EXPECT_TRUE(game.mixer->GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, -40.0f);
    // A value below the floor is accepted and clamped to -80, not refused.
    EXPECT_TRUE(game.mixer->SetFloat("MusicVolume", -200.0f));
    game.mixer->GetFloat("MusicVolume", level);
    EXPECT_FLOAT_EQ(level, -80.0f);

    // NaN has no place in the range, so it is refused and the earlier -80 stays.
    EXPECT_FALSE(game.mixer->SetFloat("MusicVolume", std::nanf("")));
    game.mixer->GetFloat("MusicVolume", level);
    EXPECT_FLOAT_EQ(level, -80.0f);
    EXPECT_FALSE(game.mixer->SetFloat("Nope", 0.0f));
    // A failed read must leave the caller's variable alone, which the 3.0 shows.
    level = 3.0f;
    EXPECT_FALSE(game.mixer->GetFloat("Nope", level));
    EXPECT_FLOAT_EQ(level, 3.0f);
    // Three calls above fail but only two errors are expected, so one of the failures is quiet.
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
}

TEST_F(AudioMixerTest, DecibelsConvertToGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB and below it drops to exactly 0, and
    // above 20 dB it stays at 10.
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-79.9f, 1.0116e-4f},
                   Case{-80.0f, 0.0f}, Case{-120.0f, 0.0f}, Case{20.0f, 10.0f}, Case{40.0f, 10.0f}}) {
        // The tolerance is 0.1% of the gain plus a small constant, because a purely relative one
        // would be zero for the silent cases.
        EXPECT_NEAR(AudioMixerGroup::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f) << c.decibels;
    }
}

TEST_F(AudioMixerTest, FindMatchingGroupsByPath) {
    GameMixer game;
    auto names = [&](std::string_view path) {
        std::vector<std::string> found;
        for (const auto& group : game.mixer->FindMatchingGroups(path)) found.push_back(group->Path());
        return found;
    };
    using Names = std::vector<std::string>;
    // A path matches whole names anywhere along a group's path and brings in the groups below the
    // match, parents before children. Part of a name, such as "usic", matches nothing, and neither
    // does an empty path.
    EXPECT_EQ(names("Master"), (Names{"Master", "Master/Music", "Master/Music/Stems", "Master/SFX"}));
    EXPECT_EQ(names("Music"), (Names{"Master/Music", "Master/Music/Stems"}));
    EXPECT_EQ(names("Master/SFX"), (Names{"Master/SFX"}));
    EXPECT_EQ(names("Music/Stems"), (Names{"Master/Music/Stems"}));
    EXPECT_EQ(names("usic"), Names{});
    EXPECT_EQ(names("Voices"), Names{});
    EXPECT_EQ(names(""), Names{});
}

TEST_F(AudioMixerTest, GroupsComeOnlyFromTheirOwnMixer) {
    GameMixer game;
    AudioMixer other("Other");
    // A parent from another mixer gives a null group and one logged error; exposing a foreign
    // group fails with the second.
    EXPECT_EQ(other.AddGroup("Stray", game.music), nullptr);
    EXPECT_FALSE(other.ExposeVolume("StrayVolume", game.music));
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
}

} // namespace
