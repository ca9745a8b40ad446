/*
 * Drives MainMenu::LoadScene and LevelLoader::LoadLevel on a two-object menu scene and reads back
 * the engine's list of loaded scenes, which must hold the named scene alone.
 */
#include "flow/LevelLoader.h"
#include "flow/MainMenu.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

using SceneControlsTest = testing_support::EngineTest;

TEST_F(SceneControlsTest, BothControlsOpenTheNamedSceneAlone) {
    engine().RegisterScene("Menu", [](Scene& scene) {
        scene.CreateObject("Controls").AddComponent<MainMenu>();
        scene.GetEngine().CreateObject("Loader", *scene.Find("Controls")).AddComponent<LevelLoader>();
    });
    engine().RegisterScene("Level", [](Scene&) {});
    engine().RegisterScene("Extra", [](Scene&) {});
    engine().LoadScene("Menu");
    engine().ApplySceneRequests();
    // A second scene is loaded beside the menu, so the later check shows that the control's load
    // replaces both scenes and is not merely added to them.
    engine().LoadScene("Extra", LoadMode::Additive);
    Frames(1);
    engine().Find("Controls")->GetComponent<MainMenu>()->LoadScene("Level");
    Frames(1);
    EXPECT_EQ(engine().LoadedSceneNames(), std::vector<std::string>{"Level"});

    engine().LoadScene("Menu");
    Frames(1);
    engine().Find("Controls/Loader")->GetComponent<LevelLoader>()->LoadLevel("Level");
    Frames(1);
    EXPECT_EQ(engine().LoadedSceneNames(), std::vector<std::string>{"Level"});
}

} // namespace
