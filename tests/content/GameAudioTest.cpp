#include "content/audio/GameMixer.h"
#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

float Peak(const AudioClip& clip, double from, double to) {
    size_t first = static_cast<size_t>(from * clip.SampleRate());
    size_t last = std::min(clip.FrameCount(), static_cast<size_t>(to * clip.SampleRate()));
    float peak = 0.0f;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(clip.Samples()[i]));
    return peak;
}

TEST(GameAudioTest, MusicClipsLoopInStepWithRisingLayers) {
    const content::GameMusic& music = content::Music();
    std::vector<std::shared_ptr<const AudioClip>> clips{music.menuTheme, music.gameTheme, music.gameOverTheme};
    float previous = 0.0f;
    for (const auto& layer : music.layers) {
        EXPECT_GT(layer.startingSpeedRatio, previous);
        previous = layer.startingSpeedRatio;
        clips.push_back(layer.clip);
    }
    EXPECT_GE(music.layers.size(), 2u);
    EXPECT_LT(previous, 1.0f);
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->FrameCount(), music.gameTheme->FrameCount()) << clip->Name();
        EXPECT_GT(Peak(*clip, 0.0, clip->LengthSeconds()), 0.5f) << clip->Name();
        // No click where the loop joins: the last sample leads smoothly into the first.
        const auto& samples = clip->Samples();
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.2f) << clip->Name();
    }
}

TEST(GameAudioTest, TheCountdownIsHeardOnlyBeforeItsObjectSwitchesOff) {
    const AudioClip& countdown = *content::Sounds().countdown;
    // Switched off half a second before the clip ends.
    EXPECT_GT(Peak(countdown, 0.0, countdown.LengthSeconds() - 0.5), 0.5f);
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
        float level = 1.0f;
        ASSERT_TRUE(mixer->GetFloat(c.parameter, level)) << c.parameter;
        EXPECT_EQ(level, 0.0f);
        ASSERT_TRUE(mixer->SetFloat(c.parameter, -12.0f));
        auto groups = mixer->FindMatchingGroups(c.group);
        ASSERT_FALSE(groups.empty()) << c.group;
        EXPECT_EQ(groups.front()->Name(), c.group);
        EXPECT_EQ(groups.front()->Volume(), -12.0f) << c.parameter;
    }
}

} // namespace
