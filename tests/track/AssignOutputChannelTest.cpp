/*
 * Checks how the router picks a mixer group for the audio source beside it, and what it does when
 * there is no source. The fixture puts the game's mixer on a MusicPlayer before any router exists.
 * Routed then builds a speaker for one group name, and Group finds the expected result by its full
 * path.
 */
#include "content/audio/GameMixer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/AssignOutputChannel.h"
#include "track/MusicPlayer.h"
#include "track/Rotate.h"

using namespace platform;

namespace {

class AssignOutputChannelTest : public testing_support::GameTest {
protected:
    AssignOutputChannelTest() {
        engine().AddSystem(std::make_unique<AudioSystem>());
        mixer = content::BuildMixer();
        engine().CreateObject("MusicPlayer").AddComponent<MusicPlayer>().mixer = mixer;
    }

    // An object with a source and the router, which wakes at once.
    AudioSource& Routed(const std::string& group) {
        SceneObject& object = engine().CreateObject("Speaker");
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        object.AddComponent<AssignOutputChannel>().mixerGroup = group;
        // Switched on last, so the router wakes with its group name set and the source already
        // there.
        object.SetActive(true);
        return source;
    }

    // Gives null for an unknown path, so an expected path in the cases must be that of an existing
    // group.
    std::shared_ptr<AudioMixerGroup> Group(const std::string& path) const {
        for (const auto& group : mixer->Groups()) {
            if (group->Path() == path) return group;
        }
        return nullptr;
    }

    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AssignOutputChannelTest, TheGroupOfThatExactNameBecomesTheOutput) {
    struct Case {
        std::string group;
        std::string expectedPath;  // empty: the output stays unset
        bool logged;
    };
    // Names are compared with case, so "sfx" is an error although "SFX" exists. "Master/SFX"
    // leaves the output unset too, but without an error.
    const Case cases[] = {
        {"SFX", "Master/SFX", false},
        {"Music", "Master/Music", false},
        {"Master", "Master", false},
        {"Master/SFX", "", false},  // found by its path, but no group is named that
        {"Voices", "", true},
        {"sfx", "", true},
    };
    for (const Case& c : cases) {
        // Starting from an empty log ties any error found to this case's router.
        log().Clear();
        AudioSource& source = Routed(c.group);
        EXPECT_EQ(source.OutputGroup(), c.expectedPath.empty() ? nullptr : Group(c.expectedPath)) << c.group;
        EXPECT_EQ(log().Contains("Could not find any group called " + c.group, LogLevel::Error), c.logged) << c.group;
    }
}

TEST_F(AssignOutputChannelTest, WithoutAnAudioSourceItLogsAndRemovesOnlyItself) {
    SceneObject& object = engine().CreateObject("Mute");
    object.AddComponent<Rotate>();
    object.AddComponent<AssignOutputChannel>().mixerGroup = "SFX";
    // No frame has run yet: the object is active, so the router wakes and reports as soon as it is
    // added.
    ASSERT_EQ(log().Lines().size(), 1u);
    EXPECT_EQ(log().Lines()[0].message, "That object don't have any audio source, can't change it's output");
    EXPECT_EQ(log().Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log().Lines()[0].context, "Mute");
    // The removal is checked after a frame. Rotate is there to show that the other components and
    // the object itself stay.
    Frames(1);
    EXPECT_EQ(object.GetComponent<AssignOutputChannel>(), nullptr);
    EXPECT_NE(object.GetComponent<Rotate>(), nullptr);
    EXPECT_FALSE(object.IsDestroyPending());
}

} // namespace
