#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"
#include "track/CountdownSound.h"

using namespace platform;

namespace {

class CountdownSoundTest : public testing_support::EngineTest {
protected:
    CountdownSoundTest() { engine().AddSystem(std::make_unique<AudioSystem>()); }
};

TEST_F(CountdownSoundTest, SoundsFromHalfASecondAndSwitchesOffAfterTheClipLength) {
    SceneObject& object = engine().CreateObject("Countdown");
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(AudioClip::FromFloat("countdown", 1, 8000, std::vector<float>(16000, 0.5f)));  // 2 s
    object.AddComponent<CountdownSound>();
    object.SetActive(true);  // at time 0

    struct Step {
        int frames;      // since it was switched on, 30 a second; a voice shows progress a frame after it starts
        bool sounding;
        bool active;
    };
    const Step steps[] = {{14, false, true}, {18, true, true}, {59, true, true}, {61, false, false}};
    int done = 0;
    for (const Step& step : steps) {
        Frames(step.frames - done);
        done = step.frames;
        EXPECT_EQ(source.Time() > 0.0f, step.sounding) << step.frames;
        EXPECT_EQ(object.IsActiveSelf(), step.active) << step.frames;
    }

    // Switched on again, it plays again from the start.
    object.SetActive(true);
    Frames(18);
    EXPECT_GT(source.Time(), 0.0f);
    EXPECT_TRUE(object.IsActiveSelf());
}

} // namespace
