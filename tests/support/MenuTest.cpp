/*
 * Runs the whole game app headless and brings it to the main menu, then gives tests access to its
 * states, record, store and objects by path. Start() makes the app on the fixture's data folder,
 * and Restart() does so again on the same folder. The accessors look everything up in the current
 * app, so references taken before a restart must not be used after it.
 */
#include "support/MenuTest.h"

#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "flow/LoadoutState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace testing_support {

namespace {
constexpr const char* k_AlertNotNow = "States/DashboardState/Alert Popup/Card/Not Now";
}

MenuTest::MenuTest() {
    platform::Log::SetEcho(false);
    Start();
}

MenuTest::~MenuTest() { m_App.reset(); }

void MenuTest::Start() {
    app::CommandLineOptions options;
    options.headless = true;
    options.dataDirectory = m_Data.Path();
    m_App = std::make_unique<app::GameApp>(options);
    platform::Engine& e = m_App->GetEngine();
    e.LoadScene(content::FirstSceneName());
    e.ApplySceneRequests();
    // An expectation rather than an assertion, because googletest's fatal assertions can't be used
    // in a constructor and this also runs from one.
    EXPECT_TRUE(FramesUntil("DashboardState")) << "the main menu never came";
    // The catalogues load a frame or two after the main scene.
    Frames(3);
}

void MenuTest::Restart() {
    // The old app is destroyed before the new one opens the same data folder.
    m_App.reset();
    Start();
}

platform::Engine& MenuTest::engine() { return m_App->GetEngine(); }

void MenuTest::Frames(int count) { engine().RunFrames(count); }

bool MenuTest::FramesUntil(const std::string& state, int limit) {
    // Checks before each frame, so a state already on top costs none. With a limit of 2 the state
    // is looked at after 0, 1 and 2 frames, the last time below the loop.
    for (int i = 0; i < limit; ++i) {
        if (Top() == state) return true;
        Frames(1);
    }
    return Top() == state;
}

void MenuTest::DismissAlert() {
    // The alert may be absent, which is no failure; the frames run either way.
    if (engine().Find(k_AlertNotNow)) Press(k_AlertNotNow);
    Frames(15);  // its fade
}

GameManager& MenuTest::manager() { return *GameManager::instance(); }

std::string MenuTest::Top() {
    // Without a manager or a top state the name is empty, so FramesUntil() can already poll while
    // the first scene runs.
    GameManager* game = GameManager::instance();
    AState* top = game ? game->topState() : nullptr;
    return top ? top->GetName() : std::string();
}

// The cast is unchecked: each name must belong to a state of exactly that type, and the manager
// must exist.
DashboardState& MenuTest::dashboard() { return *static_cast<DashboardState*>(manager().FindState("DashboardState")); }
LoadoutState& MenuTest::loadout() { return *static_cast<LoadoutState*>(manager().FindState("Loadout")); }
GameOverState& MenuTest::gameOver() { return *static_cast<GameOverState*>(manager().FindState("GameOver")); }
PlayerData& MenuTest::record() { return *PlayerData::instance(); }
platform::SettingsStore& MenuTest::store() { return *engine().FindSystem<platform::SettingsStore>(); }
platform::SandboxSdks MenuTest::sdks() { return platform::SandboxSdks::Find(engine()); }

platform::SceneObject* MenuTest::Find(const std::string& path) {
    platform::SceneObject* object = engine().Find(path);
    // Records the failure but still returns null, so the caller has to check. Shown() instead
    // takes a missing object as not shown, without a failure.
    if (!object) ADD_FAILURE() << "nothing at " << path;
    return object;
}

bool MenuTest::Shown(const std::string& path) {
    platform::SceneObject* object = engine().Find(path);
    return object && object->IsActiveInHierarchy();
}

std::string MenuTest::TextAt(const std::string& path) {
    platform::SceneObject* object = engine().Find(path);
    const platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    if (!text) ADD_FAILURE() << "no text at " << path;
    // After a failure the empty string lets the test go on.
    return text ? text->GetText() : std::string();
}

void MenuTest::Press(const std::string& path) {
    platform::SceneObject* object = engine().Find(path);
    platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    // Preset for the two cases in which Press() is not reached; when a button refuses, Press() is
    // handed this string for its own reason.
    std::string reason = object ? "it has no button" : "nothing is there";
    if (!button || !button->Press(&reason)) ADD_FAILURE() << path << " can't be pressed: " << reason;
}

} // namespace testing_support
