/*
 * Checks window events in two steps: their text form, written by ToText and read by FromText, and
 * their delivery to the engine's systems. The text tests need no engine. The delivery tests hand
 * events to DeliverWindowEvent, run a frame and ask the input system and the renderer what they
 * got.
 */
#include "core/Engine.h"
#include "input/InputSystem.h"
#include "render/RenderSystem.h"
#include "support/EngineTest.h"
#include "ui/UISystem.h"
#include "window/WindowEvent.h"

namespace {

using namespace platform;
using Kind = WindowEvent::Kind;

WindowEvent Make(Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
}

// Finger, keys, size and the paused flag are compared through the line written again from the
// event read back; position, text and notches are also compared directly.
TEST(WindowEventTest, EveryKindReadsBackFromItsLine) {
    std::vector<WindowEvent> events;
    for (Kind kind : {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp}) {
        WindowEvent touch = Make(kind);
        touch.finger = 7;
        // Neither 0.1 nor 719.3333 is exact as a float, so the line must carry enough digits to
        // give back the very same value.
        touch.position = {0.1f, 719.3333f};
        events.push_back(touch);
    }
    WindowEvent key = Make(Kind::Key);
    key.key = Key::PadStart;
    WindowEvent uiKey = Make(Kind::UiKey);
    uiKey.uiKey = UiKey::Delete;
    WindowEvent text = Make(Kind::Text);
    // Spaces at both ends and in a row, quotes and a letter outside ASCII are what a plain split
    // at spaces would lose or break.
    text.text = "  two spaces, \"quotes\" and ü ";
    WindowEvent scroll = Make(Kind::Scroll);
    scroll.position = {12.0f, 700.5f};
    scroll.notches = -2.0f;
    WindowEvent paused = Make(Kind::Paused);
    paused.paused = true;
    WindowEvent resumed = Make(Kind::Paused);
    WindowEvent size = Make(Kind::Resized);
    size.width = 800;
    size.height = 600;
    events.insert(events.end(), {key, uiKey, text, scroll, paused, resumed, size});
    for (const WindowEvent& event : events) {
        SCOPED_TRACE(event.ToText());
        std::string error;
        auto read = WindowEvent::FromText(event.ToText(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->kind, event.kind);
        EXPECT_EQ(read->ToText(), event.ToText());
        EXPECT_EQ(read->position, event.position);
        EXPECT_EQ(read->text, event.text);
        EXPECT_EQ(read->notches, event.notches);
    }
}

// A refusal is no event together with an error that is not empty. "text 12" is valid JSON but no
// string, and "size 0 600" has both its numbers but no width.
TEST(WindowEventTest, LinesThatAreNoEventAreRefused) {
    for (const char* line : {"", "down", "down 0 1", "down x 1 2", "down 0 nan 2", "key Hyper", "uikey Space", "paused 2",
                             "size 0 600", "size 800", "scroll 1 2", "text notjson", "text 12", "jump 1"}) {
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_FALSE(WindowEvent::FromText(line, error));
        EXPECT_FALSE(error.empty());
    }
}

class WindowEventDeliveryTest : public testing_support::EngineTest {
protected:
    WindowEventDeliveryTest() {
        input = &engine().AddSystem(std::make_unique<InputSystem>());
        renderer = &engine().AddSystem(std::make_unique<RenderSystem>());
        engine().AddSystem(std::make_unique<UISystem>()).AttachTo(*renderer);
    }
    InputSystem* input = nullptr;
    RenderSystem* renderer = nullptr;
};

TEST_F(WindowEventDeliveryTest, EachEventReachesTheSystemItIsFor) {
    WindowEvent down = Make(Kind::TouchDown);
    down.finger = 2;
    down.position = {100.0f, 50.0f};
    DeliverWindowEvent(engine(), down);
    WindowEvent key = Make(Kind::Key);
    key.key = Key::P;
    DeliverWindowEvent(engine(), key);
    WindowEvent size = Make(Kind::Resized);
    size.width = 1024;
    size.height = 600;
    DeliverWindowEvent(engine(), size);
    Frames(1);
    // All three events were delivered before the one frame ran, so the touch and the key press are
    // both seen in it.
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).fingerId, 2);
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(100.0f, 50.0f));
    EXPECT_TRUE(input->WasPressed(Key::P));
    // One resize reaches two systems: the width is read from the input system and the height from
    // the renderer.
    EXPECT_EQ(input->ScreenWidth(), 1024);
    EXPECT_EQ(renderer->ScreenHeight(), 600);
}

} // namespace
