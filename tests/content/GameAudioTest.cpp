/*
 * Measures the finished audio by its numbers instead of by ear. Rms gives the loudness of a whole
 * clip and Peak the loudest sample in a stretch of it, and the tests hold both against the levels
 * the mastering code declares. The last test needs no clips: it sets volumes on a newly built
 * mixer and reads them back from its groups.
 */
#include "content/audio/GameMixer.h"
#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/audio/Mastering.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Root of the mean square: samples 0.5 and -0.5 sum to 0.5, average 0.25 and give 0.5. The sum is
// kept in double because a float would lose small squares once the total has grown.
float Rms(const AudioClip& clip) {
    double energy = 0.0;
    for (float sample : clip.Samples()) energy += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(energy / static_cast<double>(clip.Samples().size())));
}

// Takes seconds and turns them into frame numbers, with the end left out and held to the clip's
// length: at 1000 frames a second, 0.5 to 2.0 reads frames 500 to 1999. The frame number indexes
// the samples directly, which suits clips with one sample per frame. An empty range gives 0.
float Peak(const AudioClip& clip, double from, double to) {
    size_t first = static_cast<size_t>(from * clip.SampleRate());
    size_t last = std::min(clip.FrameCount(), static_cast<size_t>(to * clip.SampleRate()));
    float peak = 0.0f;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(clip.Samples()[i]));
    return peak;
}

// Every piece is as loud as the others of its kind (a theme, a layer), whatever its shape, and never
// louder than the music's ceiling (which may hold a piece of sharp peaks a little under its loudness).
TEST(GameAudioTest, MusicClipsLoopInStepWithRisingLayers) {
    const content::GameMusic& music = content::Music();
    std::vector<std::pair<std::shared_ptr<const AudioClip>, float>> clips{
        {music.menuTheme, content::mastering::k_ThemeRms},
        {music.gameTheme, content::mastering::k_ThemeRms},
        {music.gameOverTheme, content::mastering::k_ThemeRms}};
    // Starting from 0 makes the first layer's ratio positive too. After the loop this holds the
    // last and highest ratio, which must stay below 1.
    float previous = 0.0f;
    for (const auto& layer : music.layers) {
        EXPECT_GT(layer.startingSpeedRatio, previous);
        previous = layer.startingSpeedRatio;
        clips.emplace_back(layer.clip, content::mastering::k_LayerRms);
    }
    EXPECT_GE(music.layers.size(), 2u);
    EXPECT_LT(previous, 1.0f);
    for (const auto& [clip, loudness] : clips) {
        ASSERT_NE(clip, nullptr);
        // Clips of equal length come back to their start together, so looping layers don't drift
        // from the theme.
        EXPECT_EQ(clip->FrameCount(), music.gameTheme->FrameCount()) << clip->Name();
        // Loudness relative to the target: 0 is an exact match, and -1.5 is about 0.84 of it. The
        // small room above 0 is for rounding.
        float decibels = 20.0f * std::log10(Rms(*clip) / loudness);
        EXPECT_GT(decibels, -1.5f) << clip->Name();
        EXPECT_LT(decibels, 0.01f) << clip->Name();
        EXPECT_LE(Peak(*clip, 0.0, clip->LengthSeconds()), content::mastering::k_MusicCeiling + 1e-6f) << clip->Name();
        // No click where the loop joins: the last sample leads smoothly into the first.
        const auto& samples = clip->Samples();
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.2f) << clip->Name();
    }
}

TEST(GameAudioTest, TheCountdownIsHeardOnlyBeforeItsObjectSwitchesOff) {
    const AudioClip& countdown = *content::Sounds().countdown;
    // Switched off half a second before the clip ends.
    EXPECT_FLOAT_EQ(Peak(countdown, 0.0, countdown.LengthSeconds() - 0.5), content::mastering::k_EffectPeak);
    EXPECT_LT(Peak(countdown, countdown.LengthSeconds() - 0.5, countdown.LengthSeconds()), 0.01f);
}

TEST(GameAudioTest, TheMixerExposesTheThreeVolumesOnItsGroups) {
    auto mixer = content::BuildMixer();
    struct Case {
        const char* parameter;
        const char* group;
    };
    for (const Case& c : {Case{"MasterVolume", "Master"}, Case{"MusicVolume", content::k_MusicGroup},
                          Case{"MasterSFXVolume", content::k_EffectsGroup}}) {
        // Starts away from the expected 0, so a GetFloat that reported success without writing the
        // level would fail.
        float level = 1.0f;
        ASSERT_TRUE(mixer->GetFloat(c.parameter, level)) << c.parameter;
        EXPECT_EQ(level, 0.0f);
        ASSERT_TRUE(mixer->SetFloat(c.parameter, -12.0f));
        auto groups = mixer->FindMatchingGroups(c.group);
        ASSERT_FALSE(groups.empty()) << c.group;
        EXPECT_EQ(groups.front()->Name(), c.group);
        // The value went in through the parameter and is read from the group, which proves that
        // the two are connected.
        EXPECT_EQ(groups.front()->Volume(), -12.0f) << c.parameter;
    }
}

} // namespace
