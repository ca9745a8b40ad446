/*
 * Sends window command lines through an automation session and checks the JSON that comes back
 * against a real window. The render and input systems are added before the window opens, and the
 * command is registered last because it needs the window. State carries over from line to line
 * within the test: the size set early is the one fullscreen must return to.
 */
#include "automation/AutomationSession.h"
#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"
#include "window/WindowBackend.h"
#include "window/WindowCommands.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using namespace platform;

// The window command on SDL's offscreen driver, which has a display and windows but shows nothing.
class WindowCommandsTest : public testing_support::EngineTest {
protected:
    WindowCommandsTest() : session(engine(), in, out) {
        engine().AddSystem(std::make_unique<RenderSystem>());
        engine().AddSystem(std::make_unique<InputSystem>());
    }
    void SetUp() override {
        std::string error;
        window = WindowBackend::Open("sdl", engine(), 400, 300, error);
        if (!window) GTEST_SKIP() << "no window here: " << error;
        RegisterWindowCommands(session, window.get());
    }
    // Empties the stream first, so the parser sees this command's answer alone; parse throws if
    // that is not exactly one JSON value.
    nlohmann::json Run(const std::string& line) {
        out.str("");
        session.Execute(line);
        return nlohmann::json::parse(out.str());
    }

    // The streams stand before the session that is constructed from them, since members are built
    // in this order and destroyed in reverse.
    std::istringstream in;
    std::ostringstream out;
    AutomationSession session;
    std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowCommandsTest, TheWindowIsPlacedAndDescribedAsThePlayerSeesIt) {
    nlohmann::json described = Run("window");
    EXPECT_EQ(described["width"], 400);
    EXPECT_EQ(described["fullscreen"], false);
    EXPECT_EQ(described["screen"], nlohmann::json::array({400, 300}));
    const int displayWidth = described["display"][2];

    EXPECT_EQ(Run("window size 640 360")["screen"], nlohmann::json::array({640, 360}));
    EXPECT_EQ(Run("window move 30 40")["position"], nlohmann::json::array({30, 40}));
    nlohmann::json full = Run("window fullscreen on");
    EXPECT_EQ(full["fullscreen"], true);
    EXPECT_EQ(full["width"], 640);  // the window it comes back to
    EXPECT_EQ(full["screen"][0], displayWidth);
    EXPECT_EQ(Run("window fullscreen off")["screen"], nlohmann::json::array({640, 360}));
    EXPECT_EQ(Run("window key F11")["key"], "F11");
    // The key command only posts the key; the switch to fullscreen happens when the events are
    // pumped.
    window->PumpEvents();
    EXPECT_EQ(Run("window")["fullscreen"], true);

    for (const char* wrong : {"window fullscreen maybe", "window size 10 10", "window size 640", "window move a b", "window spin"}) {
        EXPECT_EQ(Run(wrong)["error"], "usage: window [fullscreen on|off | size W H | move X Y | key F11|Alt+Enter|Ctrl+Q]") << wrong;
    }
    // A well-formed line with an unknown key gets its own error, not the usage text.
    EXPECT_EQ(Run("window key F12")["error"], "the window has no key F12 (F11, Alt+Enter, Ctrl+Q)");
}

} // namespace
