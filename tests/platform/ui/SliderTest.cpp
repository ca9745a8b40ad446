/*
 * Checks how a slider turns set values and pointer positions into its value, and when it tells its
 * listeners. Both ways in end at the same listener, which records what it hears, so the tests
 * compare the whole sequence and would notice a missing or repeated notice. The fill's edge is
 * read after a layout update.
 */
#include "UiTest.h"

#include "ui/Slider.h"

#include <cmath>
#include <limits>

namespace {

using namespace platform;

class SliderTest : public testing_support::UiTest {
protected:
    SliderTest() {
        SceneObject& object = Box(*canvas, "Slider", {640, 360}, {400, 20});  // spans x 440..840
        object.AddComponent<Image>();
        SceneObject& fill = engine().CreateObject("Fill", object);
        // With no size of its own the fill covers just the span of its anchors, so its edge can
        // follow the value.
        fill.AddComponent<UiRect>().SetSize({0, 0});
        slider = &object.AddComponent<Slider>();
        slider->fillRect = fill.GetComponent<UiRect>();
        slider->onValueChanged.AddListener([this](float value) { heard.push_back(value); });
    }
    Slider* slider;
    std::vector<float> heard;
};

// Each row starts from the value the row before left, so their order matters to the list of
// changes. NaN becomes the minimum and infinity the maximum.
TEST_F(SliderTest, ValuesAreClampedAndEachChangeIsHeardOnce) {
    struct Case {
        float set;
        float value;
    } cases[] = {{0.25f, 0.25f}, {0.25f, 0.25f}, {-3.0f, 0.0f}, {-1.0f, 0.0f}, {7.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
    }
    // Setting the same value again, or a value that clamps to the current one, is not a change.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.0f, 1.0f, 0.0f, 1.0f}));
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard.size(), 5u);
    ui->UpdateLayout();
    // Half of the 400 units from x 440 is 640.
    EXPECT_NEAR(slider->fillRect->ScreenMax().x, 640.0f, 0.01f);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

// The value is the pointer's share of the width: (540 - 440) / 400 = 0.25 and (740 - 440) / 400 =
// 0.75. Past the end it stays at 1, so the move from 2000 to 2100 is not heard.
TEST_F(SliderTest, DraggingSetsTheValueFromThePointer) {
    ui->PointerDown({540, 360});
    ui->PointerMove({540, 365});  // no horizontal movement: no new value
    ui->PointerMove({740, 360});
    ui->PointerMove({2000, 360}); // beyond the end
    ui->PointerMove({2100, 360});
    ui->PointerUp({2100, 360});
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    ui->PointerMove({440, 360});  // released: moving does nothing
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    slider->SetInteractable(false);
    // The left end would mean 0, so an unchanged 1 shows that the press was ignored.
    ui->PointerDown({440, 360});
    ui->PointerUp({440, 360});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

} // namespace
