#include "UiTest.h"

#include "ui/HorizontalLayout.h"
#include "ui/VerticalLayout.h"

namespace {

using namespace platform;

class LayoutTest : public testing_support::UiTest {
protected:
    // The tests that set no anchors, pivot or position rely on the defaults: a new rectangle is
    // centred on its parent. A 400 x 200 child of the canvas therefore has its middle at (640,
    // 360).
    UiRect& Child(SceneObject& parent, const char* name, glm::vec2 size = {100, 100}) {
        SceneObject& object = engine().CreateObject(name, parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.SetSize(size);
        return rect;
    }
    static glm::vec4 Screen(const UiRect& rect) {
        return {rect.ScreenMin().x, rect.ScreenMin().y, rect.ScreenMax().x, rect.ScreenMax().y};
    }
};

// A macro rather than a function, so that a failure is reported at the line of the test. It calls
// the fixture's Screen(), so it works only inside LayoutTest tests, and the do/while makes it a
// single statement.
#define EXPECT_RECT(rect, x0, y0, x1, y1)                                         \
    do {                                                                          \
        glm::vec4 r = Screen(rect);                                               \
        EXPECT_NEAR(r.x, x0, 0.01f);                                              \
        EXPECT_NEAR(r.y, y0, 0.01f);                                              \
        EXPECT_NEAR(r.z, x1, 0.01f);                                              \
        EXPECT_NEAR(r.w, y1, 0.01f);                                              \
    } while (false)

// The size of a rectangle is the span between its anchors plus sizeDelta, and the position moves
// the pivot away from the anchor point. In "top right corner" the pivot lands at (1280 - 10, 720 -
// 20) = (1270, 700) and the rectangle reaches 200 left and 100 down from there. In "stretched with
// inset" the width is 1280 - 40 = 1240, which leaves 20 on either side. Scale shrinks towards the
// pivot, so zero leaves a single point.
TEST_F(LayoutTest, AnchorsPivotSizePositionAndScalePlaceRectangles) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        float scale;
        glm::vec4 expected;  // screen min x, min y, max x, max y
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, 1, {540, 310, 740, 410}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, 1, {1070, 600, 1270, 700}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, 1, {20, 20, 1260, 700}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, 1, {0, 10, 1280, 90}},
        {"half scale about the pivot", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}, 0.5f, {100, 100, 200, 150}},
        {"scaled to nothing", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, 0, {640, 360, 640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& rect = Child(*canvas, c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.SetAnchoredPosition(c.position);
        rect.SetLocalScale(c.scale);
        ui->UpdateLayout();
        EXPECT_RECT(rect, c.expected.x, c.expected.y, c.expected.z, c.expected.w);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAndTheCanvasScalesWithTheScreen) {
    UiRect& parent = Child(*canvas, "Parent", {400, 200});
    parent.SetLocalScale(0.5f);
    UiRect& child = Child(parent.Owner(), "Child", {100, 50});
    child.SetAnchors({1, 1}, {1, 1});
    child.pivot = {1, 1};
    ui->UpdateLayout();
    // The parent spans 540..740 x 310..410 at half scale; the child sits in its top-right corner.
    EXPECT_RECT(child, 690, 385, 740, 410);

    // Twice the reference resolution doubles every length.
    ui->SetScreenSize(2560, 1440);
    ui->UpdateLayout();
    EXPECT_RECT(child, 1380, 770, 1480, 820);
    // Following the width only on a wider screen (with no least size to keep).
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = 0.0f;
    canvas->GetComponent<Canvas>()->leastSize = {0.0f, 0.0f};
    ui->SetScreenSize(2560, 720);
    ui->UpdateLayout();
    EXPECT_NEAR(parent.ScreenMax().x - parent.ScreenMin().x, 400.0f, 0.01f);
}

// The canvas's size in units on screens of every shape: the reference box, turned for a portrait
// screen; never fewer units than the least size; never a unit smaller than a thumb's share of points.
TEST_F(LayoutTest, TheCanvasKeepsItsLeastSizeAndAThumbsPointsOnEveryScreen) {
    const Canvas& shape = *canvas->GetComponent<Canvas>();
    const struct {
        int width, height;
        float ratio;
        glm::vec2 units;  // the canvas across and down
    } cases[] = {
        {1280, 720, 1.0f, {1280.0f, 720.0f}},
        {720, 1280, 1.0f, {720.0f, 1280.0f}},      // portrait: the reference turned
        {2560, 1440, 1.0f, {1280.0f, 720.0f}},
        {2560, 1080, 1.0f, {1564.4f, 660.0f}},     // 21:9: as flat as it may get, the least height
        {1688, 780, 2.0f, {1428.3f, 660.0f}},      // a phone on its side, 844x390 points
        {1334, 750, 2.0f, {1212.7f, 681.8f}},      // 667x375 points: each unit is 0.55 points, no smaller
        {2001, 1125, 3.0f, {1212.7f, 681.8f}},     // the same points at three pixels each
        {750, 1334, 2.0f, {681.8f, 1212.7f}},      // and upright
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.ratio);
        float scale = shape.ScaleFactor(c.width, c.height, c.ratio);
        EXPECT_NEAR(static_cast<float>(c.width) / scale, c.units.x, 1.0f);
        EXPECT_NEAR(static_cast<float>(c.height) / scale, c.units.y, 1.0f);
        EXPECT_GE(Canvas::k_ThumbUnits * scale / c.ratio, 44.0f - 0.01f);
    }
}

TEST_F(LayoutTest, LayoutContainersFollowSiblingOrderAfterMoves) {
    UiRect& list = Child(*canvas, "List", {300, 400});
    auto& column = list.Owner().AddComponent<VerticalLayout>();
    column.padding = {10, 10, 10, 10};
    column.spacing = 5;
    // The widths of 0 show that the column sets them: 300 less 10 of padding on either side is
    // 280.
    UiRect& a = Child(list.Owner(), "A", {0, 50});
    UiRect& b = Child(list.Owner(), "B", {0, 30});
    UiRect& c = Child(list.Owner(), "C", {0, 50});
    ui->UpdateLayout();
    // The list spans 490..790 x 160..560; rows stack from its top, filling its width inside the padding.
    EXPECT_RECT(a, 500, 500, 780, 550);
    // Row A ends at 500, the spacing takes 5, and B fills the 30 units below 495.
    EXPECT_RECT(b, 500, 465, 780, 495);
    EXPECT_RECT(c, 500, 410, 780, 460);

    c.Owner().SetSiblingIndex(0);  // as the leaderboard moves the player's row
    b.Owner().SetActive(false);    // inactive rows take no room
    ui->UpdateLayout();
    EXPECT_RECT(c, 500, 500, 780, 550);
    EXPECT_RECT(a, 500, 445, 780, 495);

    // A row of fixed-size children, centred.
    UiRect& bar = Child(*canvas, "Bar", {300, 100});
    bar.SetAnchoredPosition({0, -250});
    auto& row = bar.Owner().AddComponent<HorizontalLayout>();
    row.spacing = 10;
    // Without stretching the children keep their own sizes, which the centring below depends on.
    row.stretchChildren = false;
    row.childAlignment = TextAlignment::MiddleCenter;
    UiRect& left = Child(bar.Owner(), "Left", {50, 40});
    UiRect& right = Child(bar.Owner(), "Right", {70, 20});
    ui->UpdateLayout();
    // The bar spans 490..790 x 60..160: 130 units of children centred inside it.
    EXPECT_RECT(left, 575, 90, 625, 130);
    EXPECT_RECT(right, 635, 100, 705, 120);
}

} // namespace
