/*
 * Checks how the music player layers its looping stems by a speed ratio, swaps their clips,
 * carries volume levels between the mixer and the saved game, and stays the single player across
 * scene loads. Each test builds a player through MakePlayer and then advances virtual frames,
 * because part of the start-up happens on waking, part on the first frame and part after a short
 * wait. The fading and clip tests run three frames first, so that the start-up no longer writes
 * the volumes they examine.
 */
#include "character/PlayerData.h"
#include "flow/CoroutineHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "session/GameSession.h"
#include "support/GameTest.h"
#include "track/MusicPlayer.h"

#include <array>

using namespace platform;

namespace {

// One second of mono sound. Every call makes a separate clip, so comparing pointers tells a
// replaced clip from the one a stem began with.
std::shared_ptr<const AudioClip> Tone(const std::string& name) {
    return AudioClip::FromFloat(name, 1, 8000, std::vector<float>(8000, 0.25f));
}

std::shared_ptr<AudioMixer> MakeMixer(float master, float music, float effects) {
    auto mixer = std::make_shared<AudioMixer>();
    auto musicGroup = mixer->AddGroup("Music", mixer->Master());
    auto effectsGroup = mixer->AddGroup("SFX", mixer->Master());
    mixer->ExposeVolume("MasterVolume", mixer->Master());
    mixer->ExposeVolume("MusicVolume", musicGroup);
    mixer->ExposeVolume("MasterSFXVolume", effectsGroup);
    mixer->SetFloat("MasterVolume", master);
    mixer->SetFloat("MusicVolume", music);
    mixer->SetFloat("MasterSFXVolume", effects);
    return mixer;
}

// The order is master, music, effects, the same as the parameters of MakeMixer, so expected values
// can be written in that order.
std::array<float, 3> MixerLevels(const AudioMixer& mixer) {
    std::array<float, 3> levels{};
    mixer.GetFloat("MasterVolume", levels[0]);
    mixer.GetFloat("MusicVolume", levels[1]);
    mixer.GetFloat("MasterSFXVolume", levels[2]);
    return levels;
}

class MusicPlayerTest : public testing_support::GameTest {
protected:
    MusicPlayerTest() { audio = &engine().AddSystem(std::make_unique<AudioSystem>()); }

    // A player with stems of thresholds 0, 0.3 and 0.6, as content makes it.
    MusicPlayer& MakePlayer(std::shared_ptr<AudioMixer> mixer = MakeMixer(0.0f, 0.0f, 0.0f)) {
        SceneObject& root = engine().CreateObject("MusicPlayer");
        // The object stays inactive until the mixer and stems are filled in; switched on earlier,
        // the player would wake without them.
        root.SetActive(false);
        MusicPlayer& player = root.AddComponent<MusicPlayer>();
        player.mixer = std::move(mixer);
        for (float threshold : {0.0f, 0.3f, 0.6f}) {
            auto& source = engine().CreateObject("Stem", root).AddComponent<AudioSource>();
            source.SetLoop(true);
            player.stems.push_back({source, Tone("stem " + std::to_string(threshold)), threshold});
        }
        root.SetActive(true);
        return player;
    }

    static std::array<float, 3> Volumes(const MusicPlayer& player) {
        return {player.stems[0].source->Volume(), player.stems[1].source->Volume(), player.stems[2].source->Volume()};
    }

    // The engine owns the system; this pointer only borrows it.
    AudioSystem* audio = nullptr;
};

TEST_F(MusicPlayerTest, StartingRestartsTheStemsWithOnlyTheFirstHeard) {
    MusicPlayer& player = MakePlayer();
    Frames(1);
    for (const auto& stem : player.stems) {
        EXPECT_TRUE(stem.source->IsPlaying());
        EXPECT_EQ(stem.source->Clip(), stem.clip);
        EXPECT_EQ(stem.source->Volume(), 0.0f);
    }
    // Three frames at 30 a second make 0.1 s in all, and the two run here are about 0.067 s,
    // enough to outlast the wait during which every stem is silent.
    Frames(2);  // past 0.05 s
    EXPECT_EQ(Volumes(player), (std::array<float, 3>{0.1f, 0.0f, 0.0f}));
}

TEST_F(MusicPlayerTest, StemsFadeTowardTheirVolumeForTheSpeedRatio) {
    MusicPlayer& player = MakePlayer();
    Frames(3);
    // At 30 frames a second this is about 0.0167, so five frames reach 0.083 and the sixth reaches
    // the full 0.1.
    const float step = engine().Time().delta * 0.5f;  // one frame of fading
    struct Case {
        std::array<float, 3> from;
        float ratio;
        int frames;
        std::array<float, 3> expected;
    };
    // A ratio of 0.5 lies between the thresholds 0.3 and 0.6, so the second stem rises while the
    // third stays silent. The last case shows that a ratio of 0 already meets the first stem's
    // threshold of 0.
    const Case cases[] = {
        {{0.1f, 0.0f, 0.0f}, 0.5f, 1, {0.1f, step, 0.0f}},
        {{0.1f, 0.0f, 0.0f}, 0.5f, 5, {0.1f, 5 * step, 0.0f}},
        {{0.1f, 0.0f, 0.0f}, 0.5f, 6, {0.1f, 0.1f, 0.0f}},   // 0.2 s to fade fully in
        {{0.1f, 0.0f, 0.0f}, 0.3f, 1, {0.1f, step, 0.0f}},   // reaching the threshold is enough
        {{0.1f, 0.1f, 0.1f}, 0.2f, 2, {0.1f, 0.1f - 2 * step, 0.1f - 2 * step}},  // back below: out again
        {{0.0f, 0.0f, 0.0f}, 0.0f, 1, {step, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) player.stems[i].source->SetVolume(c.from[i]);
        for (int frame = 0; frame < c.frames; ++frame) {
            // The frame comes before the update, which fades by the time of the current frame; one
            // call per frame gives exactly one step.
            Frames(1);
            player.UpdateVolumes(c.ratio);
        }
        auto volumes = Volumes(player);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(volumes[i], c.expected[i], 1e-6f) << "ratio " << c.ratio << ", " << c.frames << " frames, stem " << i;
        }
    }
}

TEST_F(MusicPlayerTest, AStemOutsideTheListIsRefusedAndReadsAsNone) {
    MusicPlayer& player = MakePlayer();
    Frames(3);
    auto other = Tone("other");
    // With three stems, 3 is the first index past the end, 5 lies further out and -1 is below the
    // start.
    for (int index : {5, 3, -1}) {
        // Emptied for each index, so an error logged for an earlier one cannot satisfy the check.
        log().Clear();
        player.SetStem(index, other);
        EXPECT_TRUE(log().Contains("Trying to set an undefined stem", LogLevel::Error)) << index;
        EXPECT_EQ(player.GetStem(index), nullptr) << index;
    }
    for (const auto& stem : player.stems) EXPECT_NE(stem.clip, other);

    // A new clip is heard only once the stems restart, through the shared runner.
    player.SetStem(0, other);
    // The list holds the new clip at once, while the source keeps its old one until the restart
    // hands it over.
    EXPECT_EQ(player.GetStem(0), other);
    Frames(1);
    EXPECT_NE(player.stems[0].source->Clip(), other);
    // The coroutine runs up to its first wait within this call, so the clip and the zero volume
    // can be checked before another frame passes.
    CoroutineHandler::StartStaticCoroutine(player.RestartAllStems());
    EXPECT_EQ(player.stems[0].source->Clip(), other);
    EXPECT_EQ(player.stems[0].source->Volume(), 0.0f);
    Frames(2);
    EXPECT_EQ(Volumes(player), (std::array<float, 3>{0.1f, 0.0f, 0.0f}));
}

TEST_F(MusicPlayerTest, AFreshInstallationSavesTheMixerLevelsAndALaterStartAppliesTheSavedOnes) {
    MusicPlayer& first = MakePlayer(MakeMixer(-5.0f, -10.0f, -20.0f));
    Frames(1);
    PlayerData* record = PlayerData::instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((std::array<float, 3>{record->masterVolume, record->musicVolume, record->masterSFXVolume}),
              (std::array<float, 3>{-5.0f, -10.0f, -20.0f}));
    // The fallback of 1 differs from all three expected levels, so a value that was never written
    // fails here.
    EXPECT_EQ(store().GetFloat("masterVolume", 1.0f), -5.0f);
    EXPECT_EQ(store().GetFloat("musicVolume", 1.0f), -10.0f);
    EXPECT_EQ(store().GetFloat("masterSFXVolume", 1.0f), -20.0f);

    // The player changes the levels in the settings; the next start of the program finds them saved.
    record->masterVolume = -30.0f;
    record->musicVolume = 0.0f;
    record->masterSFXVolume = -80.0f;
    record->Save();
    // The old player has to be gone before another is made, since a second one beside it would be
    // destroyed as a duplicate.
    engine().Destroy(first.Owner());
    Frames(1);
    session().Reset();
    // Each level differs from its saved counterpart (0 against -30, -40 against 0, 0 against -80),
    // so a match can only come from applying the saved ones.
    auto mixer = MakeMixer(0.0f, -40.0f, 0.0f);
    MakePlayer(mixer);
    Frames(1);
    EXPECT_EQ(MixerLevels(*mixer), (std::array<float, 3>{-30.0f, 0.0f, -80.0f}));
}

TEST_F(MusicPlayerTest, OnlyTheFirstPlayerStaysAndItIsKeptAcrossLoads) {
    // The frame rate and the pause are set to the opposite of what is expected, so the checks
    // below show that waking changes both; no frame has run by then.
    engine().SetTargetFrameRate(60);
    audio->SetPaused(true);
    MusicPlayer& first = MakePlayer();
    EXPECT_EQ(MusicPlayer::instance(), &first);
    EXPECT_EQ(&first.Owner().GetScene(), &engine().KeptScene());
    EXPECT_EQ(engine().TargetFrameRate(), 30);
    EXPECT_FALSE(audio->IsPaused());

    MusicPlayer& second = MakePlayer();
    // Destruction is only pending at this point, so the reference is still usable; the frame below
    // carries it out together with the scene load.
    EXPECT_TRUE(second.Owner().IsDestroyPending());
    engine().RegisterScene("Next", [](Scene&) {});
    engine().LoadScene("Next");
    Frames(1);
    EXPECT_EQ(MusicPlayer::instance(), &first);
    EXPECT_EQ(engine().FindByName("MusicPlayer"), &first.Owner());
}

} // namespace
