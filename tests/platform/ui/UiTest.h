#pragma once

#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace testing_support {

// A headless engine with a UI system on a 1280x720 screen and one canvas of that reference size,
// so that canvas units are pixels; positions are from the canvas centre unless a test anchors them.
class UiTest : public EngineTest {
protected:
    UiTest();

    // A child rectangle `size` across whose centre sits at `center` (pixels from the bottom-left).
    platform::SceneObject& Box(platform::SceneObject& parent, const char* name, glm::vec2 center, glm::vec2 size);
    // A box with an image and a button that writes "<name> clicked" into the journal.
    platform::Button& MakeButton(platform::SceneObject& parent, const char* name, glm::vec2 center, glm::vec2 size);
    // A "Viewport" box 400 x 300 at (640, 360) on the canvas, with a scroll view over a "Content"
    // column whose rows stand 10 apart; the rows are the test's to add.
    platform::ScrollView& ScrollList();
    void Click(glm::vec2 position) {
        ui->PointerDown(position);
        ui->PointerUp(position);
    }

    platform::UISystem* ui;
    platform::SceneObject* canvas;
};

} // namespace testing_support
