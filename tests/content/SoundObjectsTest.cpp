/*
 * Activates the countdown object and steps frames to check that its clip plays through the mixer's
 * effects group and that the object goes inactive when the clip is over.
 */
#include "content/audio/GameMixer.h"
#include "content/audio/SoundObjects.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/MusicPlayer.h"

using namespace platform;

namespace {

class SoundObjectsTest : public testing_support::GameTest {
protected:
    SoundObjectsTest() {
        engine().AddSystem(std::make_unique<AudioSystem>());
        // The mixer has to hang on the music player before the sound is added, as the test expects
        // the source's output group to come from it.
        engine().CreateObject("MusicPlayer").AddComponent<MusicPlayer>().mixer = content::BuildMixer();
    }
};

TEST_F(SoundObjectsTest, TheCountdownSoundPlaysOnTheEffectsGroupAndSwitchesItselfOff) {
    SceneObject& countdown = engine().CreateObject("countdownText");
    content::AddCountdownSound(countdown);
    EXPECT_FALSE(countdown.IsActiveSelf());
    countdown.SetActive(true);
    auto* source = countdown.GetComponent<AudioSource>();
    ASSERT_NE(source->OutputGroup(), nullptr);
    EXPECT_EQ(source->OutputGroup()->Path(), "Master/SFX");
    Frames(30);
    EXPECT_GT(source->Time(), 0.0f);
    // With the 30 frames above, 110 frames have passed since activation.
    Frames(80);  // past the clip's length
    EXPECT_FALSE(countdown.IsActiveSelf());
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

} // namespace
