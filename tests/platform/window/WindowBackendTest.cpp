#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"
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

} // namespace
