#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The program's systems as installed: a touch (what a mouse press becomes) goes from the input
// system to the UI, so a press and release over a button clicks it.
TEST(PointerBridgeTest, TouchesReachTheUiThroughTheInstalledSystems) {
    Log::SetEcho(false);
    testing_support::TempDirectory directory;
    app::CommandLineOptions options;
    options.headless = true;
    options.dataDirectory = directory.Path();
    app::GameApp game(options);
    Engine& engine = game.GetEngine();

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<Canvas>();
    SceneObject& object = engine.CreateObject("Button", canvas);
    object.AddComponent<UiRect>().SetSize({200, 100});  // centred: 540..740 x 310..410
    object.AddComponent<Image>();
    int clicks = 0;
    object.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    InputSystem* input = engine.FindSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
    input->TouchDown(0, {600, 350});
    engine.RunFrames(1);
    input->TouchMove(0, {620, 360});
    engine.RunFrames(1);
    input->TouchUp(0, {620, 360});
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released beside it: no click.
    input->TouchDown(0, {600, 350});
    engine.RunFrames(1);
    input->TouchUp(0, {100, 100});
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
