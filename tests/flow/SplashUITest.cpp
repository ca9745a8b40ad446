/*
 * Runs the splash scene under five random seeds until it gives way to the Dashboard scene.
 * SplashUI creates the music player from the prefab it is handed, and the player has to live in
 * the engine's kept scene to outlast the change of scene. The wait is measured in real time with
 * the game's time scale at zero.
 */
#include "flow/SplashUI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/MusicPlayer.h"

#include <set>

using namespace platform;

namespace {

class SplashUITest : public testing_support::GameTest {
protected:
    SplashUITest() {
        engine().AddSystem(std::make_unique<AudioSystem>());
        // The prefab is built in the template library, apart from the scenes, so that it is still
        // there each time Splash is loaded again.
        Ref<SceneObject> prefab(engine().TemplateLibrary().CreateObject("MusicPlayer"));
        prefab->AddComponent<MusicPlayer>();
        engine().RegisterScene("Splash", [prefab](Scene& scene) {
            scene.CreateObject("Splash").AddComponent<SplashUI>().musicPlayerPrefeb = prefab;
        });
        engine().RegisterScene("Dashboard", [](Scene& scene) { scene.CreateObject("GameManager"); });
    }
};

TEST_F(SplashUITest, CreatesTheMusicPlayerAndOpensTheMainSceneAfterARandomWaitOfRealTime) {
    std::set<int> waits;  // in frames
    for (int32_t seed : {1, 2, 3, 4, 5}) {
        engine().Random().Seed(seed);
        engine().LoadScene("Splash");
        engine().ApplySceneRequests();
        engine().SetTimeScale(0.0f);  // a paused game does not hold the splash
        double start = engine().Time().realTime;
        Frames(1);
        ASSERT_NE(MusicPlayer::instance(), nullptr);
        EXPECT_EQ(&MusicPlayer::instance()->Owner().GetScene(), &engine().KeptScene());
        int frames = 1;
        // The limit of 200 frames, over six seconds at 30 frames a second, keeps a splash that
        // never ends from hanging the test.
        while (engine().LoadedSceneNames() == std::vector<std::string>{"Splash"} && frames < 200) {
            Frames(1);
            ++frames;
        }
        double waited = engine().Time().realTime - start;
        EXPECT_EQ(engine().LoadedSceneNames(), std::vector<std::string>{"Dashboard"}) << seed;
        EXPECT_GE(waited, 1.0) << seed;
        // The scene can only change on a frame boundary, so the longest wait of 2.5 s is given one
        // and a half frames of slack.
        EXPECT_LE(waited, 2.5 + 1.5 / 30.0) << seed;
        waits.insert(frames);
        engine().SetTimeScale(1.0f);
    }
    // At least two of the five seeds must give different waits, which a fixed delay would fail.
    EXPECT_GT(waits.size(), 1u);
    // The later splashes made copies that gave way to the first player.
    std::vector<MusicPlayer*> players;
    for (size_t i = 0; i < engine().KeptScene().RootCount(); ++i) engine().KeptScene().Root(i).GetComponents(players);
    EXPECT_EQ(players.size(), 1u);
}

} // namespace
