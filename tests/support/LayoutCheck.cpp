/*
 * Lays out the UI for one screen size, then walks the shown objects of each outermost canvas.
 * Texts are checked during the walk, while controls that the pointer reaches are collected and
 * compared in pairs afterwards. Expectations are used almost throughout, so one call can report
 * several faults, each traced to the screen size and the objects involved.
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

// Starts at the parent, so a scroll view's own object does not count as being inside it.
bool InScrollView(const SceneObject& object) {
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        if (above->GetComponent<ScrollView>()) return true;
    }
    return false;
}

// The shown objects; one scaled to nothing hides what is under it.
void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    // Returning before the loop leaves out the whole subtree, not just this object.
    if (!object.IsActiveInHierarchy()) return;
    const glm::vec3& scale = object.GetTransform().LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), visit);
}

void CheckText(const Text& text, const UiRect& rect, float scale, int width, int height) {
    SCOPED_TRACE(text.Owner().Path() + ": \"" + text.GetText() + "\"");
    // Text in a scroll view may lie off the screen, but must still fit its own rectangle below.
    // The half pixel on each edge allows for rounding.
    if (!InScrollView(text.Owner())) {
        EXPECT_GE(rect.ScreenMin().x, -0.5f);
        EXPECT_GE(rect.ScreenMin().y, -0.5f);
        EXPECT_LE(rect.ScreenMax().x, static_cast<float>(width) + 0.5f);
        EXPECT_LE(rect.ScreenMax().y, static_cast<float>(height) + 0.5f);
    }
    TextLayout layout;
    // A failed assertion leaves just this function; the walk goes on to the next object.
    ASSERT_TRUE(text.Layout({rect.ScreenMin(), rect.ScreenMax(), glm::vec2(scale)}, layout));
    float pixels = text.fontSize * scale;
    float lines = static_cast<float>(layout.Lines().size());
    EXPECT_LE(layout.Width(), rect.ScreenMax().x - rect.ScreenMin().x + 1.0f);
    // Height is line count times line height times spacing: 3 lines of 20 pixels at spacing 1 need
    // 60, so with the one pixel of tolerance a rectangle 59 high passes.
    EXPECT_LE(lines * text.UsedFont()->LineHeight(pixels) * text.lineSpacing, rect.ScreenMax().y - rect.ScreenMin().y + 1.0f)
        << lines << " lines";
}

// Being clear of each other on one axis is enough. Touching edges count as apart: one rectangle
// ending at x = 100 and another starting there do not overlap.
bool Apart(const UiRect& a, const UiRect& b) {
    return a.ScreenMax().x <= b.ScreenMin().x || b.ScreenMax().x <= a.ScreenMin().x || a.ScreenMax().y <= b.ScreenMin().y ||
           b.ScreenMax().y <= a.ScreenMin().y;
}

} // namespace

void CheckScreenLayout(Engine& engine, int width, int height) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    UISystem& ui = *engine.FindSystem<UISystem>();
    // The sizes must be set before UpdateLayout(), since the rectangles read below come from that
    // layout.
    if (RenderSystem* renderer = engine.FindSystem<RenderSystem>()) renderer->SetScreenSize(width, height);
    ui.SetScreenSize(width, height);
    ui.UpdateLayout();
    std::vector<const UiRect*> reached;
    for (Canvas* canvas : Canvas::AllEnabled()) {
        // A nested canvas is reached by the walk from the one above it. Walking it again would
        // collect its controls twice, and each would then overlap itself.
        if (canvas->Owner().Parent() && canvas->Owner().Parent()->GetComponentInParent<Canvas>()) continue;
        float scale = canvas->ScaleFactor(width, height);
        Visit(canvas->Owner(), [&](SceneObject& object) {
            const UiRect* rect = object.GetComponent<UiRect>();
            // Skips this object alone; Visit() still goes on to its children.
            if (!rect || !rect->WasLaidOut() || rect->ScreenAlpha() <= 0.0f) return;
            // A control counts if it is the one hit at its own centre. One covered there, for
            // example by a popup, is left out and may overlap what covers it.
            if (Control* control = object.GetComponent<Control>(); control && control->IsInteractable() &&
                                                                  ui.ControlAt(rect->ScreenCenter()) == control) {
                reached.push_back(rect);
            }
            const Text* text = object.GetComponent<Text>();
            if (text && text->IsEnabled() && !text->GetText().empty()) CheckText(*text, *rect, scale, width, height);
        });
    }
    // Without this, a screen with no reachable controls would pass the pair check below.
    EXPECT_FALSE(reached.empty()) << "nothing on the screen takes the pointer";
    for (size_t i = 0; i < reached.size(); ++i) {
        for (size_t j = i + 1; j < reached.size(); ++j) {
            EXPECT_TRUE(Apart(*reached[i], *reached[j])) << reached[i]->Owner().Path() << " and " << reached[j]->Owner().Path();
        }
    }
}

} // namespace testing_support
