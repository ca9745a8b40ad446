#pragma once

#include "app/GameApp.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AState;
class DashboardState;
class GameManager;
class GameOverState;
class LoadoutState;
class PlayerData;

namespace platform {
class Button;
class Engine;
class SceneObject;
class SettingsStore;
class Text;
struct SandboxSdks;
}

namespace testing_support {

// The whole game in this process as the program runs it headless (every system, the content, the
// sandbox SDKs), started from the splash into the main menu; the saved game lives in the test's
// folder, so that a restart reads it again.
class MenuTest : public ::testing::Test {
protected:
    MenuTest();
    ~MenuTest() override;

    platform::Engine& engine();
    // Ends the program and starts it again on the same folder, into the main menu.
    void Restart();
    void Frames(int count);
    // Frames until `state` is on top, at most `limit`; false when it never came.
    bool FramesUntil(const std::string& state, int limit = 300);
    // Presses the sign-in alert's "not now" when it is up.
    void DismissAlert();

    GameManager& manager();
    std::string Top();
    DashboardState& dashboard();
    LoadoutState& loadout();
    GameOverState& gameOver();
    PlayerData& record();
    platform::SettingsStore& store();
    platform::SandboxSdks sdks();

    // The object at `path`; a test fails when there is none.
    platform::SceneObject* Find(const std::string& path);
    bool Shown(const std::string& path);
    std::string TextAt(const std::string& path);
    // Presses the button at `path`; a failed press fails the test with the reason.
    void Press(const std::string& path);

    TempDirectory m_Data;
    std::unique_ptr<app::GameApp> m_App;

private:
    void Start();
};

} // namespace testing_support
