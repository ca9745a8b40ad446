/*
 * Drives real key presses through the input and UI systems and checks which button each one
 * clicks. Buttons append their names to a shared journal when clicked, and a press helper empties
 * it, sends the key, runs one frame and returns what was written. The tests compare that string,
 * so a missing click, a wrong button and a second click in the same frame all show up. A frame has
 * to run after the buttons are shown and before the first press, because keys act only on what was
 * already up.
 */
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "support/EngineTest.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/DialogKeys.h"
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
        // The qualified name is needed because this method hides the type of the same name inside
        // the class.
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
        // The name is captured as a string copy, so the listener doesn't depend on the caller's
        // pointer.
        button.onClick.AddListener([this, entry] { journal.push_back(entry); });
        return button;
    }
    // Returns the clicked names joined by spaces, or an empty string if nothing was clicked; two
    // clicks in one frame would give "pause resume".
    std::string Press(Key key) {
        journal.clear();
        input.KeyDown(key);
        Frames(1);
        std::string clicked;
        for (const std::string& entry : journal) clicked += (clicked.empty() ? "" : " ") + entry;
        return clicked;
    }

    // Members are initialised in declaration order, so this one must stay above the UI for its
    // system to be added first.
    InputSystem& input;
    UISystem& ui;
};

TEST_F(KeyShortcutTest, AKeyClicksItsButtonOnlyWhileTheButtonTakesInput) {
    SceneObject& canvas = Canvas("Canvas", 0);
    Button& pause = Bound(canvas, "pause", {Key::Escape, Key::P});
    Frames(1);  // shown before the keys go down
    EXPECT_EQ(Press(Key::Escape), "pause");
    EXPECT_EQ(Press(Key::P), "pause");
    EXPECT_EQ(Press(Key::Q), "");
    EXPECT_TRUE(input.WasPressed(Key::Q)) << "a key neither a shortcut nor the focus wants stays for others";
    // Each way of switching the button off is undone before the next, so each is tested alone.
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
    // Bound's own listener already records the click; this one swaps the buttons. If the same
    // press reached the newly shown button too, the result would be "pause resume".
    pause.onClick.AddListener([&] {
        pause.Owner().SetActive(false);
        resume.Owner().SetActive(true);
    });
    resume.onClick.AddListener([&] {
        resume.Owner().SetActive(false);
        pause.Owner().SetActive(true);
    });
    Frames(1);
    EXPECT_EQ(Press(Key::Escape), "pause");
    EXPECT_EQ(Press(Key::Escape), "resume");
    EXPECT_EQ(Press(Key::Escape), "pause");

    // After three presses "resume" is the active button below, so it competes for Escape; order 20
    // beats 10.
    Bound(popup, "close", {Key::Escape});
    Frames(1);
    EXPECT_EQ(Press(Key::Escape), "close") << "the popup's canvas lies over the run's";
}

// A key acts only on what was up when it went down: a popup opened by a press of the same frame, or by
// the game between two frames (a death's second chance), hears no key pressed before it was seen.
TEST_F(KeyShortcutTest, AKeyPressedBeforeAPopupOpenedNeverActsOnIt) {
    SceneObject& menu = Canvas("Menu", 0);
    // With no shortcut keys, only the dialog's focus can click this button.
    Button& open = Bound(menu, "open", {});
    menu.AddComponent<DialogKeys>().defaultFocus = &open;
    SceneObject& popup = engine().CreateObject("popup", menu);
    popup.AddComponent<UiRect>();
    Button& buy = Bound(popup, "buy", {});
    popup.AddComponent<DialogKeys>().defaultFocus = &buy;
    popup.SetActive(false);
    open.onClick.AddListener([&] { popup.SetActive(true); });
    Frames(1);
    EXPECT_EQ(Press(Key::Enter), "") << "the first press shows the ring";

    // This press waits for the frame that Press runs, so two Enters arrive together; if the second
    // reached the popup, the result would be "open buy".
    input.KeyDown(Key::Enter);
    EXPECT_EQ(Press(Key::Enter), "open") << "the second Enter went down before the popup it opened";
    EXPECT_TRUE(popup.IsActiveInHierarchy());
    EXPECT_EQ(Press(Key::Enter), "buy") << "once it was up";

    popup.SetActive(false);
    // This frame runs with the popup hidden, so that showing it again counts as a new opening.
    Frames(1);
    popup.SetActive(true);  // by the game, between two frames
    EXPECT_EQ(Press(Key::Space), "");
    EXPECT_EQ(Press(Key::Space), "buy");
}

} // namespace
