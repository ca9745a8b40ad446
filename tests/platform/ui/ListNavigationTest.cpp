/*
 * Sends keys through the input system and checks how a list navigation moves its highlight,
 * presses buttons and shares keys with shortcuts. The fixture builds one canvas with a list of
 * four rows; a key press is followed by a frame, in which the systems act on it. Results are read
 * from three places: the highlighted button, the rings that are active, and a journal that the
 * buttons' click listeners write to. Rebuilding the list needs frames as well before its outcome
 * can be checked.
 */
#include "core/SceneObject.h"
#include "input/InputSystem.h"
#include "support/EngineTest.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/KeyShortcut.h"
#include "ui/ListNavigation.h"
#include "ui/ScrollView.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"
#include "ui/VerticalLayout.h"

#include <fmt/core.h>

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Rows of buttons, each with its ring "Focus", in a list that the navigation walks; the input system
// first, as in the program.
class ListNavigationTest : public testing_support::EngineTest {
protected:
    ListNavigationTest()
        : input(engine().AddSystem(std::make_unique<InputSystem>())), ui(engine().AddSystem(std::make_unique<UISystem>())) {
        canvas = &engine().CreateObject("Canvas");
        canvas->AddComponent<UiRect>();
        // Above the canvas of order 0 that one test adds, so that this one is asked for the key
        // first.
        canvas->AddComponent<Canvas>().sortOrder = 10;
        list = &engine().CreateObject("List", *canvas);
        list->AddComponent<UiRect>();
        navigation = &canvas->AddComponent<ListNavigation>();
        navigation->root = *list;
        Build(4);
    }
    // Replaces the rows with new ones of the same names. The loop walks by index while destroying,
    // so it relies on Destroy() leaving the children in the list for the moment; Rings() skips the
    // rows that are waiting to go.
    void Build(int rows) {
        for (size_t i = 0; i < list->ChildCount(); ++i) engine().Destroy(list->Child(i));
        for (int i = 0; i < rows; ++i) {
            std::string name = fmt::format("Row {}", i);
            SceneObject& row = engine().CreateObject(name, *list);
            row.AddComponent<UiRect>();
            row.AddComponent<Image>();
            Button& button = row.AddComponent<Button>();
            // Each row needs this child, since Rings() uses the result of FindChild() without a
            // check. It starts inactive, so an active ring is the navigation's doing.
            engine().CreateObject("Focus", row).SetActive(false);
            button.onClick.AddListener([this, name] { journal.push_back(name + " pressed"); });
        }
    }
    // The parameter type is qualified because the method's own name hides it here; in Key::Down
    // the name stands before "::", where functions are not considered. No release is sent, so the
    // tests count on a repeated KeyDown() being a new press.
    void Key(platform::Key key) {
        input.KeyDown(key);
        Frames(1);
    }
    std::string Highlighted() {
        Button* button = navigation->Highlighted();
        return button ? button->Owner().Name() : "none";
    }
    // The rows whose ring shows.
    Journal Rings() {
        Journal shown;
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            SceneObject& row = list->Child(i);
            if (!row.IsDestroyPending() && row.FindChild("Focus")->IsActiveSelf()) shown.push_back(row.Name());
        }
        return shown;
    }

    // Members are initialised in the order of their declaration, so this one has to stay above ui
    // for the input system to be added first.
    InputSystem& input;
    UISystem& ui;
    SceneObject* canvas;
    SceneObject* list;
    ListNavigation* navigation;
};

// The first key only brings the highlight to row 0. After that it moves one row at a time and
// stops at the ends: Down on row 3 stays there, and so does Up on row 0. Comparing the whole list
// of rings also proves that the previous row's ring went out.
TEST_F(ListNavigationTest, UpAndDownMoveTheHighlightAndEnterPressesIt) {
    struct Case {
        platform::Key key;
        const char* highlighted;
    };
    const Case cases[] = {
        {Key::Down, "Row 0"}, {Key::Down, "Row 1"},   {Key::PadDown, "Row 2"}, {Key::Down, "Row 3"},
        {Key::Down, "Row 3"}, {Key::Up, "Row 2"},     {Key::PadUp, "Row 1"},   {Key::Up, "Row 0"},
        {Key::Up, "Row 0"},   {Key::Down, "Row 1"},
    };
    EXPECT_EQ(Highlighted(), "none");
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(Highlighted(), c.highlighted) << KeyName(c.key);
        EXPECT_EQ(Rings(), Journal{c.highlighted});
    }
    Key(Key::Enter);
    Key(Key::PadA);
    EXPECT_EQ(journal, (Journal{"Row 1 pressed", "Row 1 pressed"}));
}

// The highlight stops on the disabled row 1 instead of jumping over it, Enter there does nothing,
// and the next Down goes on to row 2.
TEST_F(ListNavigationTest, AButtonThatTakesNoInputIsLookedAtButNotPressed) {
    list->Child(1).GetComponent<Button>()->SetInteractable(false);
    Key(Key::Down);
    Key(Key::Down);
    EXPECT_EQ(Highlighted(), "Row 1");
    Key(Key::Enter);
    EXPECT_TRUE(journal.empty());
    Key(Key::Down);
    Key(Key::Enter);
    EXPECT_EQ(journal, Journal{"Row 2 pressed"});
}

// The place is kept by index, since the old buttons are gone. With four new rows index 2 stays;
// with only two it falls back to the last one, index 1.
TEST_F(ListNavigationTest, ARebuiltListKeepsTheHighlightsPlace) {
    Key(Key::Down);
    Key(Key::Down);
    Key(Key::Down);
    Build(4);
    Frames(2);
    EXPECT_EQ(Highlighted(), "Row 2");
    EXPECT_EQ(Rings(), Journal{"Row 2"});
    Build(2);
    Frames(2);
    EXPECT_EQ(Highlighted(), "Row 1");
}

TEST_F(ListNavigationTest, TheTopmostCanvasTakesTheKeyFromTheOnesBelow) {
    SceneObject& below = engine().CreateObject("Below");
    below.AddComponent<UiRect>();
    below.AddComponent<Canvas>().sortOrder = 0;
    SceneObject& play = engine().CreateObject("Play", below);
    play.AddComponent<UiRect>();
    play.AddComponent<Image>();
    play.AddComponent<Button>().onClick.AddListener([this] { journal.push_back("Play pressed"); });
    play.AddComponent<KeyShortcut>(std::vector<platform::Key>{Key::Enter});
    Key(Key::Enter);  // highlights the first row
    Key(Key::Enter);
    // Neither Enter reached the shortcut below: the first was used up by highlighting, the second
    // by pressing the row.
    EXPECT_EQ(journal, Journal{"Row 0 pressed"});
    // With nothing to walk, the key is left to the canvas below.
    Build(0);
    Frames(1);
    journal.clear();
    Key(Key::Enter);
    EXPECT_EQ(journal, Journal{"Play pressed"});
}

// The fourth Right reaches row 3 and the fifth has nowhere to go, so the "Next Page" shortcut gets
// it while the highlight stays. Down lies across the axis and changes nothing. One journal entry
// over the whole table shows that the Rights before the end were not passed on.
TEST_F(ListNavigationTest, ARowMovesWithLeftAndRightAndPassesItsEndsToTheShortcutsBeside) {
    navigation->axis = ListNavigation::Axis::Horizontal;
    navigation->passAtEnds = true;
    SceneObject& next = engine().CreateObject("Next Page", *canvas);
    next.AddComponent<UiRect>();
    next.AddComponent<Image>();
    next.AddComponent<Button>().onClick.AddListener([this] { journal.push_back("next page"); });
    next.AddComponent<KeyShortcut>(std::vector<platform::Key>{Key::Right});
    const struct {
        platform::Key key;
        const char* highlighted;
    } cases[] = {{Key::Right, "Row 0"}, {Key::PadRight, "Row 1"}, {Key::Right, "Row 2"}, {Key::Right, "Row 3"},
                 {Key::Right, "Row 3"}, {Key::Left, "Row 2"},     {Key::Down, "Row 2"}};
    for (const auto& c : cases) {
        Key(c.key);
        EXPECT_EQ(Highlighted(), c.highlighted) << KeyName(c.key);
    }
    EXPECT_EQ(journal, Journal{"next page"});
    // A list scaled to nothing is out of sight: it takes no key.
    list->GetComponent<UiRect>()->SetLocalScale(0.0f);
    journal.clear();
    Key(Key::Left);
    Key(Key::Right);
    // The highlight was on row 2, not at an end, yet Right goes to the shortcut because the list
    // no longer counts.
    EXPECT_EQ(journal, Journal{"next page"});
}

} // namespace
