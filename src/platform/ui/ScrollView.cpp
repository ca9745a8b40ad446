/*
 * Keeps a scroll offset and turns it into the position of the content and the handle at each
 * layout pass. ScrollTo only stores the request; Arrange measures the content, derives the largest
 * offset and clamps to it. ScrollIntoView compares screen rectangles from the last layout, so its
 * effect shows after the next Arrange.
 */
#include "ui/ScrollView.h"

#include "core/SceneObject.h"
#include "settings/Json.h"
#include "ui/LayoutGroup.h"
#include "ui/UiRect.h"

#include <algorithm>

namespace platform {

// Held within the content's height by the next layout, which knows it.
void ScrollView::ScrollTo(float offset) { m_Offset = std::max(0.0f, offset); }

// Adds up the active children that have a UiRect, the vertical padding and the gaps between rows:
// two rows of 40 with spacing 10 and padding 5 at both ends need 100. Content that is not a
// vertical group keeps its own height.
float ScrollView::ContentHeight() const {
    const UiRect* rect = content.Get();
    if (!rect) return 0.0f;
    const SceneObject& column = rect->Owner();
    const LayoutGroup* layout = column.GetComponent<LayoutGroup>();
    if (!layout || layout->GetAxis() != LayoutGroup::Axis::Vertical) return rect->sizeDelta.y;
    float height = layout->padding.y + layout->padding.w;
    int rows = 0;
    for (size_t i = 0; i < column.ChildCount(); ++i) {
        const SceneObject& child = column.Child(i);
        const UiRect* row = child.IsActiveSelf() ? child.GetComponent<UiRect>() : nullptr;
        if (!row) continue;
        height += row->sizeDelta.y + (rows++ > 0 ? layout->spacing : 0.0f);
    }
    return height;
}

void ScrollView::Arrange(glm::vec2 viewport, glm::vec2 screenMin, glm::vec2 screenMax) {
    m_ScreenMin = screenMin;
    m_ScreenMax = screenMax;
    // A viewport without height keeps the previous scale instead of dividing by zero.
    if (viewport.y > 0.0f) m_PixelsPerUnit = (screenMax.y - screenMin.y) / viewport.y;
    UiRect* rect = content.Get();
    if (!rect) return;
    float height = ContentHeight();
    m_MaxOffset = std::max(0.0f, height - viewport.y);
    // Clamped on every pass, so content that has shrunk pulls the view back to its new end.
    m_Offset = std::clamp(m_Offset, 0.0f, m_MaxOffset);
    // Hung from the top edge, as tall as its rows, moved up by the offset.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {0.0f, height};
    rect->SetAnchoredPosition({0.0f, m_Offset});
    PlaceHandle(viewport.y, height);
}

void ScrollView::PlaceHandle(float viewportHeight, float contentHeight) {
    UiRect* bar = handle.Get();
    if (!bar) return;
    bool needed = m_MaxOffset > 0.0f && contentHeight > 0.0f;
    if (SceneObject* track = bar->Owner().Parent(); track && track->IsActiveSelf() != needed) track->SetActive(needed);
    if (!needed) return;
    // With a viewport of 200, content of 800 and an offset of 300, shown is 0.25 and top 0.625, so
    // the handle spans 0.375 to 0.625 of its parent's height.
    float shown = viewportHeight / contentHeight;
    float top = 1.0f - (m_Offset / contentHeight);
    bar->SetAnchors({0.0f, top - shown}, {1.0f, top});
    bar->sizeDelta = {0.0f, 0.0f};
    bar->SetAnchoredPosition({0.0f, 0.0f});
}

void ScrollView::ScrollIntoView(const UiRect& rect) {
    if (m_PixelsPerUnit <= 0.0f || !rect.WasLaidOut()) return;
    float above = rect.ScreenMax().y - m_ScreenMax.y;  // pixels it reaches above the viewport
    float below = m_ScreenMin.y - rect.ScreenMin().y;  // pixels it reaches below
    // The top edge is tested first, so a row taller than the viewport that sticks out at both ends
    // is aligned by its top.
    if (above > 0.0f) {
        ScrollBy(-above / m_PixelsPerUnit);
    } else if (below > 0.0f) {
        ScrollBy(below / m_PixelsPerUnit);
    }
}

void ScrollView::VisitRefs(RefVisitor& visit) {
    visit(content);
    visit(handle);
}

void ScrollView::Describe(nlohmann::ordered_json& out) const {
    out["offset"] = Json::Float(m_Offset);
    out["maxOffset"] = Json::Float(m_MaxOffset);
}

} // namespace platform
