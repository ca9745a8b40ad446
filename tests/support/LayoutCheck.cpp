/*
 * Lays the enabled canvases out at a given screen size and reports what does not fit as test
 * failures. One walk over the shown objects of each outermost canvas checks texts on the spot and
 * gathers the controls that the pointer reaches. Sizes and overlaps are checked only after the
 * last canvas, so controls of different canvases are compared too. The screen size stays set on
 * the engine's systems afterwards.
 */
#include "support/LayoutCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testing_support {

namespace {

using namespace platform;

// Starts at the parent, so a scroll view on the object itself does not count.
bool InScrollView(const SceneObject& object) {
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        if (above->GetComponent<ScrollView>()) return true;
    }
    return false;
}

// The shown objects; one scaled to nothing hides what is under it.
void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (!object.IsActiveInHierarchy()) return;
    const glm::vec3& scale = object.GetTransform().LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), visit);
}

void CheckText(const Text& text, const UiRect& rect, float scale, float pixelRatio, int width, int height) {
    SCOPED_TRACE(text.Owner().Path() + ": \"" + text.GetText() + "\"");
    if (!InScrollView(text.Owner())) {
        // Half a pixel of slack on each side, so an edge at -0.4 from rounding passes.
        EXPECT_GE(rect.ScreenMin().x, -0.5f);
        EXPECT_GE(rect.ScreenMin().y, -0.5f);
        EXPECT_LE(rect.ScreenMax().x, static_cast<float>(width) + 0.5f);
        EXPECT_LE(rect.ScreenMax().y, static_cast<float>(height) + 0.5f);
    }
    TextLayout layout;
    // A failed assertion leaves this function only; the walk goes on with the next object.
    ASSERT_TRUE(text.Layout({rect.ScreenMin(), rect.ScreenMax(), glm::vec2(scale)}, layout));
    // Screen pixels, so they are divided by the ratio to get points: 33 pixels at three a point
    // are 11.
    float pixels = layout.PixelSize();
    // Legible: the smallest type on a phone, eleven points.
    EXPECT_GE(pixels / pixelRatio, 10.9f) << "a text of " << pixels / pixelRatio << " points";
    float lines = static_cast<float>(layout.Lines().size());
    EXPECT_LE(layout.Width(), rect.ScreenMax().x - rect.ScreenMin().x + 1.0f);
    // Three lines with a line height of 20 at spacing 1 need 60 pixels, and a rectangle 59 high
    // still passes.
    EXPECT_LE(lines * text.UsedFont()->LineHeight(pixels) * text.lineSpacing, rect.ScreenMax().y - rect.ScreenMin().y + 1.0f)
        << lines << " lines";
}

// Edges that just touch count as apart: one box ending at x = 100 and another beginning there do
// not overlap.
bool Apart(const UiRect& a, const UiRect& b) {
    return a.ScreenMax().x <= b.ScreenMin().x || b.ScreenMax().x <= a.ScreenMin().x || a.ScreenMax().y <= b.ScreenMin().y ||
           b.ScreenMax().y <= a.ScreenMin().y;
}

} // namespace

const std::vector<ScreenShape>& EveryScreenShape() {
    static const std::vector<ScreenShape> shapes = {
        {1280, 720},       {800, 600},        {1920, 1080},      {2560, 1080},      {720, 1280},
        {1688, 780, 2.0f}, {2532, 1170, 3.0f}, {1334, 750, 2.0f}, {2001, 1125, 3.0f},
        {780, 1688, 2.0f}, {1170, 2532, 3.0f}, {750, 1334, 2.0f}, {1125, 2001, 3.0f},
    };
    return shapes;
}

void CheckScreenLayout(Engine& engine, const ScreenShape& screen) {
    CheckScreenLayout(engine, screen.width, screen.height, screen.pixelRatio);
}

void CheckEveryScreenShape(Engine& engine) {
    for (const ScreenShape& screen : EveryScreenShape()) CheckScreenLayout(engine, screen);
}

void CheckScreenLayout(Engine& engine, int width, int height, float pixelRatio) {
    // The ratio is cut to three characters, "2.000000" to "2.0".
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + "@" + std::to_string(pixelRatio).substr(0, 3));
    UISystem& ui = *engine.FindSystem<UISystem>();
    // The renderer may be absent, but the UI system must exist. Both get the size before the
    // layout, whose rectangles the checks below read.
    if (RenderSystem* renderer = engine.FindSystem<RenderSystem>()) renderer->SetScreenSize(width, height, pixelRatio);
    ui.SetScreenSize(width, height, pixelRatio);
    ui.UpdateLayout();
    std::vector<const UiRect*> reached;
    for (Canvas* canvas : Canvas::AllEnabled()) {
        // A canvas inside another is left to the outer one's walk. Walked again, it would list its
        // controls twice, and each would be reported as overlapping itself.
        if (canvas->Owner().Parent() && canvas->Owner().Parent()->GetComponentInParent<Canvas>()) continue;
        float scale = canvas->ScaleFactor(width, height, pixelRatio);
        Visit(canvas->Owner(), [&](SceneObject& object) {
            const UiRect* rect = object.GetComponent<UiRect>();
            // Skips this object alone; its children are still visited.
            if (!rect || !rect->WasLaidOut() || rect->ScreenAlpha() <= 0.0f) return;
            // A control counts only when the pointer finds it at its own centre, so one covered
            // there by another control is left out of the size and overlap checks.
            if (Control* control = object.GetComponent<Control>(); control && control->IsInteractable() &&
                                                                  ui.ControlAt(rect->ScreenCenter()) == control) {
                reached.push_back(rect);
            }
            const Text* text = object.GetComponent<Text>();
            if (text && text->IsEnabled() && !text->GetText().empty()) CheckText(*text, *rect, scale, pixelRatio, width, height);
        });
    }
    // Without this the two checks below would pass on an empty list.
    EXPECT_FALSE(reached.empty()) << "nothing on the screen takes the pointer";
    // In pixels, with half a pixel of slack: 131.5 at a ratio of 3.
    float thumb = 44.0f * pixelRatio - 0.5f;
    for (const UiRect* rect : reached) {
        glm::vec2 size = rect->ScreenMax() - rect->ScreenMin();
        EXPECT_TRUE(size.x >= thumb && size.y >= thumb)
            << rect->Owner().Path() << " is " << size.x / pixelRatio << "x" << size.y / pixelRatio << " points, less than a thumb's 44";
    }
    for (size_t i = 0; i < reached.size(); ++i) {
        // Starting after i takes each pair once and never a control with itself.
        for (size_t j = i + 1; j < reached.size(); ++j) {
            EXPECT_TRUE(Apart(*reached[i], *reached[j])) << reached[i]->Owner().Path() << " and " << reached[j]->Owner().Path();
        }
    }
}

} // namespace testing_support
