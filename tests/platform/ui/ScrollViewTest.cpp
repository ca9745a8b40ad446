#include "UiTest.h"

#include "render/OverlayList.h"
#include "ui/ScrollView.h"
#include "ui/VerticalLayout.h"

#include <fmt/core.h>

namespace {

using namespace platform;
using Journal = std::vector<std::string>;

// A viewport 400 x 300 at (640, 360) over ten rows 100 tall, 10 apart: 1090 of content, 790 to scroll.
class ScrollViewTest : public testing_support::UiTest {
protected:
    ScrollViewTest() {
        scroll = &ScrollList();
        SceneObject& viewport = scroll->Owner();
        SceneObject& column = scroll->content->Owner();
        for (int i = 0; i < 10; ++i) {
            std::string name = fmt::format("Row {}", i);
            SceneObject& row = engine().CreateObject(name, column);
            row.AddComponent<UiRect>().SetSize({400, 100});
            row.AddComponent<Image>();
            Button& button = row.AddComponent<Button>();
            button.onClick.AddListener([this, name] { journal.push_back(name); });
        }
        SceneObject& track = Box(viewport, "Track", {830, 360}, {8, 300});
        scroll->handle = engine().CreateObject("Handle", track).AddComponent<UiRect>();
        ui->UpdateLayout();
    }
    UiRect& Row(int i) { return *engine().Find(fmt::format("Canvas/Viewport/Content/Row {}", i))->GetComponent<UiRect>(); }
    std::vector<std::string> Clicked(glm::vec2 at) {
        journal.clear();
        Click(at);
        return journal;
    }

    ScrollView* scroll;
};

// The viewport's top edge is at y = 510 and its bottom at y = 210 on the screen.
TEST_F(ScrollViewTest, TheContentTakesItsRowsHeightAndScrollsWithinIt) {
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 790.0f);
    EXPECT_FLOAT_EQ(Row(0).ScreenMax().y, 510.0f);
    const struct {
        float to;
        float offset;
    } cases[] = {{300.0f, 300.0f}, {-50.0f, 0.0f}, {5000.0f, 790.0f}, {790.0f, 790.0f}};
    for (const auto& c : cases) {
        scroll->ScrollTo(c.to);
        ui->UpdateLayout();
        EXPECT_FLOAT_EQ(scroll->Offset(), c.offset) << c.to;
        EXPECT_FLOAT_EQ(Row(0).ScreenMax().y, 510.0f + c.offset) << c.to;
    }
    // Content that fits scrolls nowhere and shows no handle.
    for (int i = 3; i < 10; ++i) Row(i).Owner().SetActive(false);
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 20.0f);
    Row(2).Owner().SetActive(false);
    ui->UpdateLayout();
    EXPECT_FLOAT_EQ(scroll->Offset(), 0.0f);
    EXPECT_FALSE(engine().Find("Canvas/Viewport/Track")->IsActiveSelf());
}

TEST_F(ScrollViewTest, OnlyWhatIsInSightIsPaintedOrClicked) {
    // Row 2 spans 290..190: the viewport cuts it at 210.
    EXPECT_EQ(Clicked({640, 250}), Journal{"Row 2"});
    EXPECT_EQ(Clicked({640, 200}), Journal{});
    EXPECT_EQ(Clicked({640, 100}), Journal{});  // where row 3 would be
    scroll->ScrollTo(330.0f);
    EXPECT_EQ(Clicked({640, 450}), Journal{"Row 3"});

    OverlayList list;
    ui->PaintOverlay(list, 1280, 720);
    ASSERT_GT(list.QuadCount(), 0u);
    for (const OverlayVertex& vertex : list.Vertices()) {
        // The viewport and its handle's track, nothing of the rows outside.
        EXPECT_GE(vertex.position.y, 210.0f - 0.01f);
        EXPECT_LE(vertex.position.y, 510.0f + 0.01f);
    }
}

TEST_F(ScrollViewTest, TheWheelAndADragScrollWhatIsUnderThePointer) {
    EXPECT_TRUE(ui->Scroll({640, 360}, -2.0f));
    EXPECT_FLOAT_EQ(scroll->Offset(), 2 * scroll->wheelStep);
    EXPECT_TRUE(ui->Scroll({640, 360}, 1.0f));
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->wheelStep);
    EXPECT_FALSE(ui->Scroll({100, 100}, -1.0f));
    scroll->ScrollTo(0.0f);

    // A drag that starts on a row scrolls, and the row is not clicked.
    journal.clear();
    ui->PointerDown({640, 300});
    ui->PointerMove({640, 350});
    ui->PointerMove({640, 420});
    ui->PointerUp({640, 420});
    EXPECT_FLOAT_EQ(scroll->Offset(), 120.0f);
    EXPECT_TRUE(journal.empty());
    // A press that hardly moves is still a click (row 2 lies at 410..310 now).
    ui->PointerDown({640, 350});
    ui->PointerMove({640, 355});
    ui->PointerUp({640, 355});
    EXPECT_FLOAT_EQ(scroll->Offset(), 120.0f);
    EXPECT_EQ(journal, Journal{"Row 2"});
}

TEST_F(ScrollViewTest, ARowIsBroughtIntoSightAndTheHandleShowsWhere) {
    struct Case {
        int row;
        float offset;  // just enough to see it whole
    };
    const Case cases[] = {{9, 790.0f}, {8, 790.0f}, {2, 220.0f}, {0, 0.0f}, {3, 130.0f}};
    for (const Case& c : cases) {
        scroll->ScrollIntoView(Row(c.row));
        ui->UpdateLayout();
        EXPECT_FLOAT_EQ(scroll->Offset(), c.offset) << c.row;
        const UiRect& handle = *scroll->handle;
        EXPECT_NEAR(handle.anchorMax.y - handle.anchorMin.y, 300.0f / 1090.0f, 1e-5f);
        EXPECT_NEAR(handle.anchorMax.y, 1.0f - c.offset / 1090.0f, 1e-5f) << c.row;
    }
}

} // namespace
