/*
 * Presses keys through the input system and checks which button a shortcut clicks, and whether the
 * press is used up. Bound makes a button that writes its name into the journal, and Press sends
 * one key, runs one frame and returns the names written in it. That single frame is enough because
 * the input system is added before the UI system.
 */
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "support/EngineTest.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/KeyShortcut.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"

#include <memory>
#include <string>

using namespace platform;

namespace {

// The input system goes first, as in the program: the UI clicks on the presses of the same frame.
class KeyShortcutTest : public testing_support::EngineTest {
protected:
    KeyShortcutTest()
        : input(engine().AddSystem(std::make_unique<InputSystem>())), ui(engine().AddSystem(std::make_unique<UISystem>())) {}

    SceneObject& Canvas(const char* name, int order) {
        SceneObject& object = engine().CreateObject(name);
        object.AddComponent<UiRect>();
        // The component type needs its namespace because this method has the same name and hides
        // it inside the class.
        object.AddComponent<platform::Canvas>().sortOrder = order;
        return object;
    }
    // A button that writes "<name>" into the journal, pressed by `keys`.
    Button& Bound(SceneObject& parent, const char* name, std::vector<Key> keys) {
        SceneObject& object = engine().CreateObject(name, parent);
        object.AddComponent<UiRect>();
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        object.AddComponent<KeyShortcut>(std::move(keys));
        std::string entry(name);
        button.onClick.AddListener([this, entry] { journal.push_back(entry); });
        return button;
    }
    std::string Press(Key key) {
        // Clearing first limits the answer to this press. No key release is sent, and the tests
        // count on each KeyDown being a new press.
        journal.clear();
        input.KeyDown(key);
        Frames(1);
        std::string clicked;
        for (const std::string& entry : journal) clicked += (clicked.empty() ? "" : " ") + entry;
        return clicked;
    }

    // Members initialise in declaration order, so input must stay above ui for the systems to be
    // added in the order the tests need.
    InputSystem& input;
    UISystem& ui;
};

TEST_F(KeyShortcutTest, AKeyClicksItsButtonOnlyWhileTheButtonTakesInput) {
    SceneObject& canvas = Canvas("Canvas", 0);
    Button& pause = Bound(canvas, "pause", {Key::Escape, Key::P});
    EXPECT_EQ(Press(Key::Escape), "pause");
    EXPECT_EQ(Press(Key::P), "pause");
    EXPECT_EQ(Press(Key::Q), "");
    EXPECT_TRUE(input.WasPressed(Key::Q)) << "a key neither a shortcut nor the focus wants stays for others";
    // The shortcut goes quiet in three separate ways: a button that is not interactable, an
    // inactive object and a disabled shortcut component. Each is undone before the next, and the
    // last press shows that the shortcut works again.
    pause.SetInteractable(false);
    EXPECT_EQ(Press(Key::Escape), "");
    pause.SetInteractable(true);
    pause.Owner().SetActive(false);
    EXPECT_EQ(Press(Key::Escape), "");
    pause.Owner().SetActive(true);
    pause.Owner().GetComponent<KeyShortcut>()->SetEnabled(false);
    EXPECT_EQ(Press(Key::Escape), "");
    pause.Owner().GetComponent<KeyShortcut>()->SetEnabled(true);
    EXPECT_EQ(Press(Key::Escape), "pause");
    EXPECT_FALSE(input.WasPressed(Key::Escape)) << "the click takes the press";
}

TEST_F(KeyShortcutTest, OnePressClicksOneButtonTheTopmostAndNotTheOneItsClickShows) {
    SceneObject& run = Canvas("Run", 10);
    SceneObject& popup = Canvas("Popup", 20);
    Button& pause = Bound(run, "pause", {Key::Escape});
    Button& resume = Bound(run, "resume", {Key::Escape});
    resume.Owner().SetActive(false);
    // The click hides its own button and shows the other, bound to the same key. If the same press
    // were looked up again afterwards, the answer would be "pause resume".
    pause.onClick.AddListener([&] {
        pause.Owner().SetActive(false);
        resume.Owner().SetActive(true);
    });
    resume.onClick.AddListener([&] {
        resume.Owner().SetActive(false);
        pause.Owner().SetActive(true);
    });
    EXPECT_EQ(Press(Key::Escape), "pause");
    EXPECT_EQ(Press(Key::Escape), "resume");
    EXPECT_EQ(Press(Key::Escape), "pause");

    // At this point resume is shown and also bound to Escape, so close wins by its canvas's order,
    // 20 over 10.
    Bound(popup, "close", {Key::Escape});
    EXPECT_EQ(Press(Key::Escape), "close") << "the popup's canvas lies over the run's";
}

} // namespace
