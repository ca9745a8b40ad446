/*
 * Checks how the audio system deals with a device backend when a clip's samples or the device
 * itself come late. A source's time advances with the frames whether or not anything can be heard,
 * and the device joins at the position the voice has reached. Until the device opens, a null
 * backend stands in. Without a device the samples are never made at all.
 */
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <thread>
#include <vector>

using namespace platform;

namespace {

// A backend that plays on a "device": it records what it is told to start.
class DeviceBackend final : public AudioBackend {
public:
    struct Started {
        std::string clip;
        double offset;
    };
    const char* Name() const override { return "device"; }
    bool Live() const override { return true; }
    // Keeps the name and the start offset in seconds; these are what show whether a late start
    // joined at the right place.
    void Start(int, const std::shared_ptr<const AudioClip>& clip, double offset, bool, float) override {
        started.push_back({clip->Name(), offset});
    }
    void Stop(int) override {}
    void SetGain(int, float) override {}
    void SetLoop(int, bool) override {}
    void SetPaused(bool) override {}

    // The audio system owns the backend once it is handed over, so the tests keep a plain
    // reference or pointer to read this list.
    std::vector<Started> started;
};

// A clip of 2000 frames at 1000 per second, 2 s long. The counter is atomic because the recipe may
// run on the audio thread, and it must outlive any run of the recipe.
std::shared_ptr<const AudioClip> Later(const char* name, std::atomic<int>* made = nullptr) {
    return AudioClip::Deferred(name, 1, 1000, 2000, [made] {
        if (made) ++*made;
        return std::vector<float>(2000, 0.5f);
    });
}

class AudioSystemTest : public testing_support::EngineTest {
protected:
    AudioSource& Source(std::shared_ptr<const AudioClip> clip) {
        auto& source = engine().CreateObject("Music").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(true);
        return source;
    }
};

TEST_F(AudioSystemTest, AClipStillBeingMadeKeepsTimeAndJoinsTheDeviceWhereItHasGotTo) {
    auto device = std::make_unique<DeviceBackend>();
    // Taken before the move below, which leaves the unique pointer empty; the object itself stays
    // where it is.
    DeviceBackend& heard = *device;
    engine().AddSystem(std::make_unique<AudioSystem>(std::move(device)));
    auto clip = Later("Theme");
    AudioSource& source = Source(clip);
    source.Play();
    Frames(9);
    EXPECT_TRUE(heard.started.empty());
    EXPECT_TRUE(source.IsPlaying());  // the game's view does not wait
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);

    clip->Samples();  // as the audio thread would
    Frames(1);
    ASSERT_EQ(heard.started.size(), 1u);
    EXPECT_EQ(heard.started[0].clip, "Theme");
    // The offset is the position after this tenth frame's own time has been added, 10/30 s and not
    // 9/30.
    EXPECT_NEAR(heard.started[0].offset, 10.0 / 30.0, 1e-4);
}

TEST_F(AudioSystemTest, TheDeviceOpensOnceTheFirstFrameIsShownAndTakesOverWhatPlays) {
    DeviceBackend* heard = nullptr;
    // The system gets a function that makes the device instead of the device itself, so heard
    // stays null until the function runs.
    auto& audio = engine().AddSystem(std::make_unique<AudioSystem>([&heard] {
        auto device = std::make_unique<DeviceBackend>();
        heard = device.get();
        return std::unique_ptr<AudioBackend>(std::move(device));
    }));
    std::atomic<int> made{0};
    auto clip = Later("Theme", &made);
    audio.Prepare(clip);  // made on the audio thread meanwhile
    AudioSource& source = Source(clip);
    source.Play();
    EXPECT_TRUE(audio.IsOpening());
    EXPECT_EQ(std::string(audio.Backend().Name()), "null");

    Frames(1);
    EXPECT_TRUE(audio.IsOpening());  // the first frame is shown first
    while (!clip->IsReady()) std::this_thread::yield();
    // Waiting for the samples first means only the device can hold the start back. It opens in
    // this second frame, which is why the offset below is 2/30 s.
    Frames(1);
    ASSERT_NE(heard, nullptr);
    EXPECT_FALSE(audio.IsOpening());
    EXPECT_EQ(&audio.Backend(), heard);
    EXPECT_TRUE(source.IsPlaying());
    Frames(5);
    ASSERT_EQ(heard->started.size(), 1u);
    // It joined where its voice had got to.
    EXPECT_NEAR(heard->started[0].offset, 2.0 / 30.0, 1e-4);
    // Changing backends doesn't disturb the source's clock: 2 frames before and 5 after make 7/30
    // s.
    EXPECT_NEAR(source.Time(), 7.0f / 30.0f, 1e-4f);
    EXPECT_EQ(made, 1);
}

TEST_F(AudioSystemTest, WithoutADeviceNothingIsMadeAhead) {
    auto& audio = engine().AddSystem(std::make_unique<AudioSystem>());
    std::atomic<int> made{0};
    auto clip = Later("Theme", &made);
    audio.Prepare(clip);
    Source(clip).Play();
    // A full second of playing never asks for the samples, even though the clip was also prepared.
    Frames(30);
    EXPECT_FALSE(clip->IsReady());
    EXPECT_EQ(made, 0);
}

} // namespace
