#include "UiTest.h"

#include "input/Key.h"
#include "ui/DialogKeys.h"
#include "ui/InputField.h"
#include "input/InputSystem.h"
#include "ui/KeyShortcut.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/VerticalLayout.h"

#include <fmt/core.h>

#include <functional>
#include <tuple>

#include <string>
#include <vector>

namespace {

using namespace platform;

class KeyNavigationTest : public testing_support::UiTest {
protected:
    // The focused control's object name, or "" for none.
    std::string Focused() {
        Control* control = ui->FocusedControl();
        return control ? control->Owner().Name() : "";
    }
    // Presses `key` and answers what is focused after it.
    std::string After(Key key) {
        // The answer of HandleKey is dropped here; tests that care whether the key was used call
        // it directly.
        ui->HandleKey(key);
        return Focused();
    }
    // Joins the entries in the order they came and empties the journal, so each call reports what
    // was pressed since the last one. Some tests call it just to discard earlier presses.
    std::string Clicked() {
        std::string all;
        for (const std::string& entry : journal) all += (all.empty() ? "" : ", ") + entry;
        journal.clear();
        return all;
    }
};

// Two rows of three, the second a little uneven, and a wide button alone in a third row:
//   a b c
//   d e f
//     g
// The arrows go to the nearest control their way (round to the far side where there is none), Tab and
// Shift+Tab through the reading order.
TEST_F(KeyNavigationTest, ArrowsGoToTheNearestControlTheirWayAndTabThroughTheReadingOrder) {
    MakeButton(*canvas, "b", {640, 500}, {160, 60});
    MakeButton(*canvas, "a", {400, 500}, {160, 60});
    MakeButton(*canvas, "c", {880, 500}, {160, 60});
    MakeButton(*canvas, "d", {400, 390}, {160, 60});
    MakeButton(*canvas, "e", {650, 400}, {160, 60});
    MakeButton(*canvas, "f", {880, 385}, {160, 60});
    MakeButton(*canvas, "g", {700, 250}, {400, 60});
    EXPECT_EQ(Focused(), "") << "a canvas without a dialog has no default";
    EXPECT_FALSE(ui->ShowsFocusRing());

    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Right, "a"},  // the first key picks the first control
        {Key::Right, "b"}, {Key::Right, "c"}, {Key::Right, "a"},  // round, along the row
        {Key::Left, "c"},  // back the way it came
        {Key::Down, "f"},  {Key::Down, "g"},  {Key::Up, "f"},     {Key::Left, "e"}, {Key::Left, "d"},
        {Key::Left, "f"},  // round
        {Key::Tab, "g"},   {Key::Tab, "a"},   {Key::ShiftTab, "g"}, {Key::ShiftTab, "f"}, {Key::Tab, "g"},
        {Key::Up, "e"},    // of the row above, the one most in line
        {Key::Up, "b"},    {Key::Up, "g"},  // round, to the bottom
        {Key::Down, "b"},  {Key::PadRight, "c"}, {Key::PadDown, "f"}, {Key::PadDown, "g"}, {Key::PadLeft, "d"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(KeyName(step.key)) + " to " + step.focused);
        EXPECT_EQ(After(step.key), step.focused);
    }
    EXPECT_TRUE(ui->ShowsFocusRing());
    EXPECT_EQ(Clicked(), "") << "moving presses nothing";

    // Every move is undone by the opposite one, from every control.
    const std::pair<Key, Key> opposites[] = {{Key::Left, Key::Right}, {Key::Right, Key::Left}, {Key::Up, Key::Down},
                                             {Key::Down, Key::Up}, {Key::Tab, Key::ShiftTab}, {Key::ShiftTab, Key::Tab}};
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        for (const auto& [there, back] : opposites) {
            ui->SetFocus(canvas->FindChild(name)->GetComponent<Button>());
            std::string reached = After(there);
            if (reached == name) continue;  // round to itself: nothing to undo
            EXPECT_EQ(After(back), name) << name << " " << KeyName(there) << " to " << reached << ", then " << KeyName(back);
        }
    }
}

// The ring shows once the keys are used: the first press only shows where the focus is (it presses
// nothing, moves nothing); the pointer hides it again, and so does a run, whose moves are not the menus'.
TEST_F(KeyNavigationTest, TheFirstPressShowsTheRingAndPressesNothing) {
    InputSystem& input = engine().AddSystem(std::make_unique<InputSystem>());
    Button& play = MakeButton(*canvas, "play", {640, 360}, {160, 60});
    MakeButton(*canvas, "shop", {900, 360}, {160, 60});
    canvas->AddComponent<DialogKeys>().defaultFocus = &play;
    struct Step {
        const char* name;
        std::function<void()> before;
        Key key;
        bool ring;  // before the press
        const char* clicked;
        const char* focused;
    };
    const Step steps[] = {
        {"the first Enter", [] {}, Key::Enter, false, "", "play"},
        {"the second", [] {}, Key::Enter, true, "play clicked", "play"},
        {"after a click, which moves the focus", [&] { Click({900, 360}); Clicked(); }, Key::Space, false, "", "shop"},
        {"an arrow", [] {}, Key::Left, true, "", "play"},
        {"after a click on nothing", [&] { Click({100, 100}); }, Key::Left, false, "", "play"},
        {"during a run", [&] { input.SetKeysAreSwipes(true); Frames(1); input.SetKeysAreSwipes(false); }, Key::PadA, false, "", "play"},
        {"after it", [] {}, Key::PadA, true, "play clicked", "play"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        EXPECT_EQ(ui->ShowsFocusRing(), step.ring);
        EXPECT_TRUE(ui->HandleKey(step.key));
        EXPECT_EQ(Clicked(), step.clicked);
        EXPECT_EQ(Focused(), step.focused);
        EXPECT_TRUE(ui->ShowsFocusRing());
    }
}

TEST_F(KeyNavigationTest, EnterPressesTheFocusedButtonAndTheFocusSkipsWhatTakesNoInput) {
    Button& first = MakeButton(*canvas, "first", {300, 360}, {160, 60});
    Button& off = MakeButton(*canvas, "off", {500, 360}, {160, 60});
    Button& hidden = MakeButton(*canvas, "hidden", {700, 360}, {160, 60});
    Button& banner = MakeButton(*canvas, "banner", {900, 360}, {160, 60});
    MakeButton(*canvas, "last", {1100, 360}, {160, 60});
    // Three different reasons to be passed over: no input taken, an inactive object, and a control
    // kept from the keys. Right must then go from first, at 300, straight to last, at 1100.
    off.SetInteractable(false);
    hidden.Owner().SetActive(false);
    banner.navigable = false;

    EXPECT_TRUE(ui->HandleKey(Key::Enter));
    EXPECT_EQ(Clicked(), "") << "with nothing focused Enter only focuses";
    EXPECT_EQ(Focused(), "first");
    EXPECT_EQ(After(Key::Right), "last");
    EXPECT_TRUE(ui->HandleKey(Key::PadA));
    EXPECT_TRUE(ui->HandleKey(Key::Space));
    EXPECT_EQ(Clicked(), "last clicked, last clicked");
    EXPECT_FALSE(ui->HandleKey(Key::Q)) << "a key that is neither a move nor a shortcut is left to the game";

    first.Owner().SetActive(false);
    EXPECT_EQ(After(Key::Right), "last") << "one control left: nowhere to go";
    // Clicks the place where the button just hidden used to be.
    Click(first.Owner().GetComponent<UiRect>()->ScreenCenter());
    EXPECT_EQ(Focused(), "last") << "a click on nothing keeps the focus";
    Click({900, 360});
    EXPECT_EQ(Clicked(), "banner clicked");
    EXPECT_EQ(Focused(), "last") << "the pointer reaches what the keys skip, and the focus stays";
    EXPECT_FALSE(ui->ShowsFocusRing()) << "the pointer hides the ring until the keys are used again";
}

TEST_F(KeyNavigationTest, ADialogTakesTheKeysFromItsDefaultAndGivesTheFocusBackWhenItGoes) {
    Button& open = MakeButton(*canvas, "open", {200, 600}, {160, 60});
    MakeButton(*canvas, "play", {640, 600}, {160, 60});
    canvas->AddComponent<DialogKeys>().defaultFocus = canvas->FindChild("play")->GetComponent<Button>();
    MakeButton(*canvas, "screen back", {1100, 600}, {160, 60}).Owner().AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape});

    SceneObject& popup = Box(*canvas, "popup", {640, 300}, {800, 300});
    MakeButton(popup, "cancel", {440, 300}, {160, 60}).Owner().AddComponent<KeyShortcut>(std::vector<Key>{Key::Escape, Key::PadB});
    Button& confirm = MakeButton(popup, "confirm", {840, 300}, {160, 60});
    DialogKeys& dialog = popup.AddComponent<DialogKeys>();
    dialog.defaultFocus = &confirm;
    popup.SetActive(false);

    EXPECT_EQ(Focused(), "play") << "the screen's default";
    EXPECT_EQ(After(Key::Left), "play") << "the first press shows the ring";
    EXPECT_EQ(After(Key::Left), "open");
    open.onClick.AddListener([&] { popup.SetActive(true); });
    ui->HandleKey(Key::Enter);
    EXPECT_EQ(ui->KeyScopeDialog(), &dialog);
    EXPECT_EQ(Focused(), "confirm");
    EXPECT_EQ(After(Key::Right), "cancel") << "around within the dialog: the screen's controls are out of reach";
    EXPECT_EQ(After(Key::Up), "cancel");
    Clicked();
    EXPECT_TRUE(ui->HandleKey(Key::Escape));
    EXPECT_EQ(Clicked(), "cancel clicked") << "the dialog's shortcut, not the screen's under it";

    popup.SetActive(false);
    EXPECT_EQ(Focused(), "open") << "the focus goes back to where it was";
    EXPECT_TRUE(ui->HandleKey(Key::Escape));
    EXPECT_EQ(Clicked(), "screen back clicked");
    EXPECT_FALSE(ui->HandleKey(Key::PadB)) << "the screen binds only Escape";
}

// A popup whose first choice spends (the second chance) opens on one that does not: its default when
// that is shown, else its fallback.
TEST_F(KeyNavigationTest, ADialogWhoseDefaultIsHiddenOpensOnItsFallback) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        SceneObject& popup = Box(*canvas, "popup", {640, 360}, {600, 500});
        MakeButton(popup, "spend", {640, 500}, {400, 60});
        Button& video = MakeButton(popup, "video", {640, 400}, {400, 60});
        Button& giveUp = MakeButton(popup, "give up", {640, 300}, {400, 60});
        DialogKeys& dialog = popup.AddComponent<DialogKeys>();
        dialog.defaultFocus = &video;
        dialog.fallbackFocus = &giveUp;
        video.Owner().SetActive(offered);
        EXPECT_EQ(Focused(), offered ? "video" : "give up");
        ui->HandleKey(Key::Enter);  // shows the ring
        ui->HandleKey(Key::Enter);
        EXPECT_EQ(Clicked(), offered ? "video clicked" : "give up clicked");
        engine().Destroy(popup);
        Frames(1);
        Click({10, 10});  // the pointer hides the ring again
    }
}

TEST_F(KeyNavigationTest, TheTopmostCanvasWithSomethingToFocusTakesTheKeys) {
    MakeButton(*canvas, "under", {640, 360}, {160, 60});
    SceneObject& overlay = engine().CreateObject("Overlay");
    overlay.AddComponent<UiRect>();
    overlay.AddComponent<Canvas>().sortOrder = 100;
    Button& ad = MakeButton(overlay, "ad banner", {640, 40}, {1280, 80});
    // The overlay lies on top, but its one button is closed to the keys, so it has nothing to
    // focus yet.
    ad.navigable = false;
    EXPECT_EQ(After(Key::Down), "under") << "an overlay of nothing to focus leaves the keys below";

    Button& close = MakeButton(overlay, "close", {640, 500}, {160, 60});
    // Now the overlay has a control the keys can reach, and the focus leaves the canvas below
    // although under is still there.
    EXPECT_EQ(After(Key::Down), "close");
    close.Owner().SetActive(false);
    SceneObject& empty = Box(overlay, "empty dialog", {640, 360}, {400, 200});
    // Unlike the bare overlay above, an active dialog keeps the keys even when it is empty, so
    // under is not reached until the dialog is hidden.
    empty.AddComponent<DialogKeys>();
    EXPECT_FALSE(ui->HandleKey(Key::Down)) << "a dialog with nothing to focus still holds the keys";
    EXPECT_EQ(Focused(), "");
    empty.SetActive(false);
    EXPECT_EQ(Focused(), "under");
}

TEST_F(KeyNavigationTest, LeftAndRightMoveAFocusedSliderAndEnterTypesIntoAFocusedField) {
    SceneObject& sliderObject = Box(*canvas, "volume", {640, 500}, {400, 40});
    sliderObject.AddComponent<Image>();
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.SetValueWithoutNotify(0.5f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    SceneObject& fieldObject = Box(*canvas, "name", {640, 300}, {400, 60});
    fieldObject.AddComponent<Image>();
    Text& text = engine().CreateObject("Text", fieldObject).AddComponent<Text>();
    InputField& field = fieldObject.AddComponent<InputField>();
    field.textComponent = text;
    field.SetText("Cat");

    EXPECT_EQ(After(Key::Down), "volume");
    ui->HandleKey(Key::Right);
    ui->HandleKey(Key::Right);
    ui->HandleKey(Key::Left);
    // Each key moves the value by 0.1 and notifies once: 0.5 goes to 0.6, 0.7 and back to 0.6. Up
    // and down are left for moving the focus.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.6f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.7f, 1e-5f);
    EXPECT_NEAR(heard[2], 0.6f, 1e-5f);
    EXPECT_EQ(After(Key::Down), "name");
    // Focus from the keys does not start typing; Enter does.
    EXPECT_FALSE(ui->WantsTextInput());
    ui->HandleKey(Key::Enter);
    ASSERT_EQ(ui->FocusedField(), &field);
    ui->TypeText("s");
    // While typing, Left moves the caret and not the focus. "Cats" with the caret before the s
    // loses its t to Backspace, which leaves "Cas".
    ui->HandleKey(Key::Left);
    ui->HandleKey(Key::Backspace);
    EXPECT_FALSE(ui->HandleKey(Key::Down)) << "typing moves nobody";
    // This Enter ends the typing, and the field keeps the focus.
    ui->HandleKey(Key::Enter);
    EXPECT_FALSE(ui->WantsTextInput());
    EXPECT_EQ(field.GetText(), "Cas");
    EXPECT_EQ(Focused(), "name");
}

// A row of packs with a page switch beside it (the store): the arrows walk the row, and past its ends
// the switch's shortcuts act; a list of one button a row (the shop) leaves left and right to them.
TEST_F(KeyNavigationTest, AnArrowsShortcutActsWhereTheFocusCannotMoveAlongItsRow) {
    for (int i = 0; i < 4; ++i) MakeButton(*canvas, fmt::format("Pack {}", i).c_str(), {300.0f + 200.0f * i, 360}, {160, 200});
    auto pageSwitch = [&](const char* name, float x, platform::Key key) {
        Button& button = MakeButton(*canvas, name, {x, 620}, {80, 80});
        button.Owner().AddComponent<KeyShortcut>(std::vector<platform::Key>{key});
        // Keeps the switch out of the walk, so its shortcut is the way the keys reach it.
        button.navigable = false;
    };
    pageSwitch("prev", 200, Key::Left);
    pageSwitch("next", 1080, Key::Right);
    struct Step {
        platform::Key key;
        const char* focused;
        const char* clicked;
    };
    // With a shortcut on the arrow, the row does not wrap: Right on Pack 3 clicks next and leaves
    // the focus where it is. Without a focus, the first Right picks Pack 0 and clicks nothing.
    const Step steps[] = {
        {Key::Right, "Pack 0", ""},  // nothing focused: the row's first
        {Key::Right, "Pack 1", ""}, {Key::Right, "Pack 2", ""}, {Key::Right, "Pack 3", ""},
        {Key::Right, "Pack 3", "next clicked"},  // past the end
        {Key::Left, "Pack 2", ""}, {Key::Left, "Pack 1", ""}, {Key::Left, "Pack 0", ""},
        {Key::Left, "Pack 0", "prev clicked"},
        {Key::Down, "Pack 0", ""},  // one row: nowhere to go
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(KeyName(step.key)) + " to " + step.focused);
        EXPECT_EQ(After(step.key), step.focused);
        EXPECT_EQ(Clicked(), step.clicked);
    }
    // One button a row: left and right are the page switch's at once.
    for (int i = 1; i < 4; ++i) canvas->FindChild(fmt::format("Pack {}", i))->SetActive(false);
    // Clears the focus to show that the lone Pack 0 is not even picked by Right, as it was in the
    // row of four; the key goes straight to the switch.
    ui->SetFocus(nullptr);
    EXPECT_EQ(After(Key::Right), "");
    EXPECT_EQ(Clicked(), "next clicked");
}

// Turning a page (a store's packs) takes away the control with the focus: the focus goes on the way the
// arrow pointed, into the new page from its near side; turned by the pointer, it keeps its place.
TEST_F(KeyNavigationTest, TheFocusSurvivesTurningAPage) {
    SceneObject* pages[2];
    for (int page = 0; page < 2; ++page) {
        pages[page] = &Box(*canvas, page == 0 ? "coins" : "bucks", {640, 360}, {1000, 200});
        for (int i = 0; i < 4; ++i) {
            int pack = page * 4 + i;
            MakeButton(*pages[page], fmt::format("Pack {}", pack).c_str(), {340.0f + 200.0f * i, 360}, {160, 200});
        }
    }
    pages[1]->SetActive(false);
    auto turn = [&] {
        bool first = pages[0]->IsActiveInHierarchy();
        pages[0]->SetActive(!first);
        pages[1]->SetActive(first);
    };
    for (auto [name, x, key] : {std::tuple{"prev", 200.0f, Key::Left}, std::tuple{"next", 1080.0f, Key::Right}}) {
        Button& button = MakeButton(*canvas, name, {x, 620}, {80, 80});
        button.Owner().AddComponent<KeyShortcut>(std::vector<platform::Key>{key});
        button.navigable = false;
        button.onClick.AddListener(turn);
    }
    const struct {
        platform::Key key;
        const char* focused;
    } steps[] = {
        {Key::Right, "Pack 0"}, {Key::Right, "Pack 1"}, {Key::Right, "Pack 2"}, {Key::Right, "Pack 3"},
        {Key::Right, "Pack 4"},  // the next page, from its start
        {Key::Right, "Pack 5"}, {Key::Left, "Pack 4"},
        {Key::Left, "Pack 3"},  // back, from the end of the page before
        {Key::Enter, "Pack 3"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(KeyName(step.key)) + " to " + step.focused);
        EXPECT_EQ(After(step.key), step.focused);
    }
    EXPECT_EQ(Clicked(), "next clicked, prev clicked, Pack 3 clicked");
    EXPECT_TRUE(ui->ShowsFocusRing());
    Click({1080, 620});
    EXPECT_EQ(Focused(), "Pack 7") << "turned by the pointer: the same place on the new page";
}

// A list in a viewport 300 tall over rows 100 tall, rebuilt as a shop's rows are, walked through the
// input system as the program does.
class ListKeysTest : public KeyNavigationTest {
protected:
    ListKeysTest() : input(engine().AddSystem(std::make_unique<InputSystem>())) {
        // The rows are built as children of the scroll view's content, so scroll and list must be
        // set before Build runs.
        scroll = &ScrollList();
        list = &scroll->content->Owner();
        Build(6);
    }
    void Build(int rows) {
        // Destroyed objects stay until the end of the frame, so the child indices hold still
        // during the loop. Old and new rows stand side by side until then, and tests run a frame
        // before they look at a rebuilt list.
        for (size_t i = 0; i < list->ChildCount(); ++i) engine().Destroy(list->Child(i));
        for (int i = 0; i < rows; ++i) {
            std::string name = fmt::format("Row {}", i);
            SceneObject& row = engine().CreateObject(name, *list);
            row.AddComponent<UiRect>().SetSize({400, 100});
            row.AddComponent<Image>();
            row.AddComponent<Button>().onClick.AddListener([this, name] { journal.push_back(name + " clicked"); });
        }
    }
    // The UI system was made first here, so it hears a press one frame after the input system.
    std::string Key(platform::Key key) {
        input.KeyDown(key);
        Frames(2);
        return Focused();
    }

    InputSystem& input;
    ScrollView* scroll;
    SceneObject* list;
};

TEST_F(ListKeysTest, DownAndUpWalkTheRowsIntoSightAndWhatTakesNoInputIsLookedAtNotPressed) {
    // In a list, a row that takes no input can still get the focus, unlike the disabled button
    // beside others in the test above; otherwise the keys could not bring it into view.
    list->Child(2).GetComponent<Button>()->SetInteractable(false);
    struct Step {
        // The fixture's method Key hides the type of that name, so the type is written in full.
        // Key::Down still works because a name before :: is looked up without regard to functions.
        platform::Key key;
        const char* focused;
        float offset;  // of the viewport, after the step
    };
    // Rows are 100 tall and lie 110 apart, and the view scrolls just far enough. Row 2 ends at
    // 320, so the offset is 320 - 300 = 20. Going up, Row 3 spans 330 to 430 and is already in
    // view at 240, while Row 2 starts at 220 and pulls the offset back to that.
    const Step steps[] = {
        {Key::Down, "Row 0", 0.0f}, {Key::Down, "Row 1", 0.0f}, {Key::PadDown, "Row 2", 20.0f},
        {Key::Down, "Row 3", 130.0f},  // the fourth row's bottom, 430 down the list, at the viewport's, 300
        {Key::Down, "Row 4", 240.0f}, {Key::Up, "Row 3", 240.0f}, {Key::PadUp, "Row 2", 220.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(KeyName(step.key)) + " to " + step.focused);
        EXPECT_EQ(Key(step.key), step.focused);
        EXPECT_FLOAT_EQ(scroll->Offset(), step.offset);
    }
    Key(Key::Enter);
    EXPECT_EQ(Clicked(), "") << "a row that takes no input is only looked at";
    Key(Key::Up);
    Key(Key::PadA);
    EXPECT_EQ(Clicked(), "Row 1 clicked");
}

TEST_F(ListKeysTest, ARebuiltListKeepsTheFocusInItsPlace) {
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_EQ(Key(Key::Down), "Row 2");
    // The focused button is destroyed here, so the focus has to be carried over by its place in
    // the list, the third row.
    Build(6);
    Frames(1);
    EXPECT_EQ(Focused(), "Row 2");
    EXPECT_EQ(Key(Key::Down), "Row 3");
    // The focus was on the fourth row and two are left, so it falls back to the last.
    Build(2);
    Frames(1);
    EXPECT_EQ(Focused(), "Row 1") << "fewer rows: the last";
    Key(Key::Enter);
    EXPECT_EQ(Clicked(), "Row 1 clicked");
}

TEST_F(ListKeysTest, AListOnTheTopmostCanvasTakesTheKeysUntilItIsEmpty) {
    canvas->GetComponent<Canvas>()->sortOrder = 10;
    SceneObject& below = engine().CreateObject("Below");
    below.AddComponent<UiRect>();
    below.AddComponent<Canvas>().sortOrder = 0;
    // Play answers Enter through a shortcut, so it competes for the key with the list that lies
    // above it.
    MakeButton(below, "Play", {640, 100}, {200, 80}).Owner().AddComponent<KeyShortcut>(std::vector<platform::Key>{Key::Enter});
    Key(Key::Enter);  // focuses the first row
    Key(Key::Enter);
    // Play is absent from the journal: neither the Enter that focused the row nor the one that
    // pressed it got through to the canvas below.
    EXPECT_EQ(Clicked(), "Row 0 clicked");
    // Removes the rows and builds none; the viewport is hidden as well, so nothing on the upper
    // canvas can take the focus.
    Build(0);
    canvas->FindChild("Viewport")->SetActive(false);
    Frames(1);
    Key(Key::Enter);
    EXPECT_EQ(Clicked(), "Play clicked") << "with nothing to walk above, the canvas below has the key";
}

} // namespace
