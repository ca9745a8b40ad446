#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"
#include "ui/Canvas.h"
#include "ui/InputField.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"
#include "window/WindowBackend.h"

namespace {

using namespace platform;

class WindowBackendTest : public testing_support::EngineTest {
protected:
    WindowBackendTest() {
        renderer = &engine().AddSystem(std::make_unique<RenderSystem>());
        engine().AddSystem(std::make_unique<InputSystem>());
    }
    RenderSystem* renderer = nullptr;
};

TEST_F(WindowBackendTest, AnUnknownNameIsRefusedWithTheNamesThereAre) {
    std::string error;
    EXPECT_EQ(WindowBackend::Open("glfw", engine(), 320, 200, error), nullptr);
    EXPECT_EQ(error, "there is no window backend named \"glfw\"");
    EXPECT_EQ(WindowBackend::Names(), std::vector<std::string>{"sdl"});
}

// SDL's offscreen driver, asked for by name as CI does, gives a real window backend without a display.
TEST_F(WindowBackendTest, TheSdlWindowDrawsForTheRendererUntilItCloses) {
    std::string error;
    // The screenshot context lives as long as the program and keeps the video driver loaded, as a running
    // game does: Mesa's EGL driver loses a few bytes when it is unloaded, which the leak checker reports.
    if (!renderer->EnsureCapture(error)) GTEST_SKIP() << "no OpenGL here: " << error;
    std::unique_ptr<WindowBackend> window = WindowBackend::Open("sdl", engine(), 320, 200, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    EXPECT_STREQ(window->Name(), "sdl");
    EXPECT_TRUE(renderer->Backend().HasWindow());
    EXPECT_EQ(renderer->ScreenWidth(), 320);
    EXPECT_EQ(engine().FindSystem<InputSystem>()->ScreenHeight(), 200);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_GT(window->NextFrame(), 0.0f);
    engine().RunFrames(2);
    window.reset();
    // The renderer's OpenGL objects went with the window's context.
    EXPECT_FALSE(renderer->Backend().HasWindow());
}

// F11 and Alt+Enter go through the same events as a player's keys; the window keeps the size it comes
// back to while it is fullscreen, and the game draws at the display's size meanwhile.
TEST_F(WindowBackendTest, F11AndAltEnterSwitchFullscreenAtTheDisplaysSizeAndBack) {
    std::string error;
    WindowPlacement placement;
    placement.width = 400;
    placement.height = 300;
    std::unique_ptr<WindowBackend> window = WindowBackend::Open("sdl", engine(), placement, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    WindowPlacement::Area display = window->Display();
    ASSERT_GT(display.width, 400);
    for (const char* key : {"F11", "Alt+Enter"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(window->PostKey(key));
        EXPECT_TRUE(window->PumpEvents());
        EXPECT_TRUE(window->Placement().fullscreen);
        EXPECT_EQ(window->Placement().width, 400);
        EXPECT_EQ(renderer->ScreenWidth(), display.width);
        EXPECT_EQ(renderer->ScreenHeight(), display.height);
        ASSERT_TRUE(window->PostKey(key));
        EXPECT_TRUE(window->PumpEvents());
        EXPECT_FALSE(window->Placement().fullscreen);
        EXPECT_EQ(renderer->ScreenWidth(), 400);
        EXPECT_EQ(renderer->ScreenHeight(), 300);
    }
    EXPECT_FALSE(window->PostKey("F12"));
    // Placed as the player would: a new size, then fullscreen, then back to that size.
    placement.width = 500;
    placement.height = 320;
    window->Place(placement);
    EXPECT_EQ(window->Placement().width, 500);
    EXPECT_EQ(engine().FindSystem<InputSystem>()->ScreenHeight(), 320);
    placement.fullscreen = true;
    window->Place(placement);
    EXPECT_EQ(renderer->ScreenWidth(), display.width);
    placement.fullscreen = false;
    window->Place(placement);
    EXPECT_EQ(renderer->ScreenWidth(), 500);
}

// A window asked to open fullscreen does, and remembers the window it would have been.
TEST_F(WindowBackendTest, AWindowCanOpenFullscreen) {
    std::string error;
    WindowPlacement placement;
    placement.width = 400;
    placement.height = 300;
    placement.fullscreen = true;
    std::unique_ptr<WindowBackend> window = WindowBackend::Open("sdl", engine(), placement, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    EXPECT_TRUE(window->Placement().fullscreen);
    EXPECT_EQ(window->Placement().width, 400);
    EXPECT_EQ(renderer->ScreenWidth(), window->Display().width);
}

// Ctrl+Q quits from any screen, a name being typed included, as closing the window does; Q alone types.
TEST_F(WindowBackendTest, CtrlQEndsTheWindowsEventsEvenWhileANameIsTyped) {
    UISystem& ui = engine().AddSystem(std::make_unique<UISystem>());
    SceneObject& canvas = engine().CreateObject("Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<Canvas>();
    InputField& field = engine().CreateObject("Name", canvas).AddComponent<InputField>();
    ui.Focus(&field);
    ASSERT_TRUE(ui.WantsTextInput());
    std::string error;
    std::unique_ptr<WindowBackend> window = WindowBackend::Open("sdl", engine(), 320, 200, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    EXPECT_TRUE(window->PumpEvents());
    ASSERT_TRUE(window->PostKey("Ctrl+Q"));
    EXPECT_FALSE(window->PumpEvents());
}

} // namespace
