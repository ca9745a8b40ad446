/*
 * Sends clicks, drags and direct presses to overlapping controls and checks which of them reacts.
 * Buttons made by the fixture write "<name> clicked" to a journal, so the order and number of its
 * entries tell who was reached; an empty journal means that a click was caught without effect or
 * hit nothing. Later siblings and canvases of higher sort order are asked first, and groups, scale
 * and disabled images decide whether a click stops there or falls through. The last tests follow
 * the listeners themselves when their targets are destroyed or copied.
 */
#include "UiTest.h"

#include "ui/CanvasGroup.h"
#include "ui/Text.h"

namespace {

using namespace platform;
using Journal = std::vector<std::string>;

class PointerTest : public testing_support::UiTest {};

// Positions are centres, so Lower spans x 300..500 and Upper 400..600. The click at 450 lies in
// both, 320 only in Lower and 580 only in Upper.
TEST_F(PointerTest, AClickReachesOnlyTheTopmostControl) {
    MakeButton(*canvas, "Lower", {400, 300}, {200, 100});
    MakeButton(*canvas, "Upper", {500, 300}, {200, 100});  // a later sibling paints over
    Click({450, 300});
    Click({320, 300});
    Click({580, 300});
    Click({900, 600});  // nothing there
    EXPECT_EQ(journal, (Journal{"Upper clicked", "Lower clicked", "Upper clicked"}));
}

TEST_F(PointerTest, NonInteractableControlsCatchClicksAndIgnoreThem) {
    MakeButton(*canvas, "Lower", {400, 300}, {200, 100});
    Button& upper = MakeButton(*canvas, "Upper", {400, 300}, {200, 100});
    upper.SetInteractable(false);
    Click({400, 300});
    EXPECT_TRUE(journal.empty());
    // The click was caught by Upper, yet ControlAt() reports no control here, not even Lower
    // underneath.
    EXPECT_EQ(ui->ControlAt({400, 300}), nullptr);
    std::string reason;
    EXPECT_FALSE(upper.Press(&reason));
    EXPECT_EQ(reason, "it is not interactable");

    // A label on a button passes its clicks to the button; a disabled button does not paint or catch.
    upper.SetInteractable(true);
    SceneObject& label = Box(upper.Owner(), "Label", {400, 300}, {50, 20});
    label.AddComponent<Text>("Go");
    Click({400, 300});
    upper.Owner().GetComponent<Image>()->SetEnabled(false);
    // With its image disabled and its label hidden, nothing of Upper is left to hit, and the click
    // falls to Lower.
    label.SetActive(false);
    Click({400, 300});
    EXPECT_EQ(journal, (Journal{"Upper clicked", "Lower clicked"}));
}

// The three boxes share the centre (640, 360), so one click tests the whole stack. A group that
// lets clicks through does so for the button inside it as well as for its own image: the last two
// cases reach "Below", not "Inside".
TEST_F(PointerTest, CanvasGroupsDecideWhetherClicksPassThrough) {
    MakeButton(*canvas, "Below", {640, 360}, {300, 300});
    SceneObject& popup = Box(*canvas, "Popup", {640, 360}, {400, 400});
    popup.AddComponent<Image>();
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    Button& inside = MakeButton(popup, "Inside", {640, 360}, {100, 100});

    struct Case {
        float alpha;
        bool interactable;
        bool blocks;
        const char* reached;  // or nullptr when the click is caught without effect
    } cases[] = {
        {1.0f, true, true, "Inside clicked"},
        {0.5f, false, true, nullptr},           // visible but not interactable: caught, ignored
        {0.0f, true, true, "Below clicked"},    // faded out: lets clicks through
        {1.0f, true, false, "Below clicked"},   // does not block raycasts
    };
    for (const Case& c : cases) {
        journal.clear();
        group.SetAlpha(c.alpha);
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        Click({640, 360});
        EXPECT_EQ(journal, c.reached ? Journal{c.reached} : Journal{}) << "alpha " << c.alpha;
    }
    // Press() takes no pointer, so the group's blocksRaycasts, still false from the last case,
    // plays no part. The refusal comes from interactable alone and names the path of the group.
    group.interactable = false;
    std::string reason;
    EXPECT_FALSE(inside.Press(&reason));
    EXPECT_NE(reason.find("canvas group on Canvas/Popup"), std::string::npos) << reason;
}

// The last case returns from zero to half scale and shows that the panel comes back. "Inside" is
// then 50 wide around the same centre, still under the click. Press() leaves the reason empty when
// it succeeds.
TEST_F(PointerTest, APanelScaledToNothingHidesItsControlsFromPointerAndPress) {
    MakeButton(*canvas, "Below", {640, 360}, {300, 300});
    SceneObject& panel = Box(*canvas, "Panel", {640, 360}, {400, 400});
    panel.AddComponent<Image>();
    Button& inside = MakeButton(panel, "Inside", {640, 360}, {100, 100});
    const struct {
        float scale;
        const char* reached;
    } cases[] = {{1.0f, "Inside clicked"}, {0.0f, "Below clicked"}, {0.5f, "Inside clicked"}};
    for (const auto& c : cases) {
        journal.clear();
        panel.GetComponent<UiRect>()->SetLocalScale(c.scale);
        Click({640, 360});
        EXPECT_EQ(journal, Journal{c.reached}) << "scale " << c.scale;
        std::string reason;
        EXPECT_EQ(inside.Press(&reason), c.scale != 0.0f);
        EXPECT_EQ(inside.IsInteractable(), c.scale != 0.0f);
        EXPECT_EQ(reason, c.scale == 0.0f ? "Canvas/Panel is scaled to nothing" : "");
    }
}

// Three gestures: released on another control, cancelled before the release, and dragged away but
// brought back. Only the last is a click, because press and release both fall on A, which spans
// 150..250; where the pointer went in between does not matter.
TEST_F(PointerTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    MakeButton(*canvas, "A", {200, 200}, {100, 100});
    MakeButton(*canvas, "B", {600, 200}, {100, 100});
    ui->PointerDown({200, 200});
    ui->PointerMove({600, 200});
    ui->PointerUp({600, 200});
    ui->PointerDown({600, 200});
    ui->PointerCancel();
    ui->PointerUp({600, 200});
    EXPECT_TRUE(journal.empty());
    ui->PointerDown({200, 200});
    ui->PointerMove({600, 200});
    ui->PointerMove({210, 190});
    ui->PointerUp({210, 190});
    EXPECT_EQ(journal, (Journal{"A clicked"}));
}

TEST_F(PointerTest, HigherSortOrderCanvasesAreOnTop) {
    SceneObject& front = engine().CreateObject("Front");
    front.AddComponent<UiRect>();
    front.AddComponent<Canvas>().sortOrder = 5;
    MakeButton(front, "Front button", {300, 300}, {100, 100});
    MakeButton(*canvas, "Back button", {300, 300}, {100, 100});
    Click({300, 300});
    // The order is looked at afresh for each click. The fixture's canvas lies between -1 and 5, so
    // this puts the front canvas behind it.
    front.GetComponent<Canvas>()->sortOrder = -1;
    Click({300, 300});
    EXPECT_EQ(journal, (Journal{"Front button clicked", "Back button clicked"}));
}

// A listener target that is a component, unlike the lambdas, so the event can tell when it is
// destroyed and which component stands for it in a copy.
struct Counter final : Component {
    PLATFORM_COMPONENT(Counter)
public:
    void Count() { ++count; }
    int count = 0;
};

TEST_F(PointerTest, HandlersRunInOrderAndSkipDestroyedTargets) {
    Button& button = MakeButton(*canvas, "Button", {100, 100}, {50, 50});
    Counter& counter = engine().CreateObject("Counter").AddComponent<Counter>();
    button.onClick.AddListener(counter, &Counter::Count);
    button.onClick.AddListener([this] { journal.push_back("second"); });
    Click({100, 100});
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(journal, (Journal{"Button clicked", "second"}));
    engine().Destroy(counter.Owner());
    // Lets the destruction take effect. The counter reference is dead from here on, so only the
    // journal is checked.
    Frames(1);
    Click({100, 100});
    // Two entries from each click: a missing target in front does not keep the later handlers from
    // running.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PointerTest, CopiedControlsCallTheCopiesOfTheirTargets) {
    SceneObject& row = Box(*canvas, "Row", {100, 100}, {50, 50});
    row.AddComponent<Image>();
    Counter& counter = row.AddComponent<Counter>();
    Button& button = row.AddComponent<Button>();
    button.onClick.AddListener(counter, &Counter::Count);
    SceneObject& copy = engine().Copy(row, canvas);
    // Moves the copy away from the original at (100, 100), so that the click can hit only one of
    // them.
    copy.GetComponent<UiRect>()->SetAnchoredPosition({400, 100});
    Click({400, 100});
    // The listener was added with the original's counter; in the copy it calls the copied row's
    // own, so the original still reads 0.
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 1);
}

} // namespace
