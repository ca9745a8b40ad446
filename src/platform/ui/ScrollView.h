#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

namespace platform {

class UiRect;

// A viewport that shows part of a taller column: `content` (a child whose layout container stacks its
// rows) is given the height its rows need and moved up by the offset; what lies outside the viewport's
// rectangle is neither painted nor hit. The pointer's wheel and a drag scroll it (a drag that starts on a
// button scrolls instead of clicking once it has moved), and ScrollIntoView brings a row into sight.
// `handle`, when set, is sized and placed along its parent's height to show where the view is.
class ScrollView final : public Component {
    PLATFORM_COMPONENT(ScrollView)
public:
    Ref<UiRect> content;
    Ref<UiRect> handle;
    float wheelStep = 80.0f;  // canvas units one notch of the wheel scrolls

    // Canvas units scrolled down from the top, within [0, MaxOffset()] as of the last layout.
    float Offset() const { return m_Offset; }
    float MaxOffset() const { return m_MaxOffset; }
    void ScrollTo(float offset);
    void ScrollBy(float units) { ScrollTo(m_Offset + units); }
    // Scrolls just enough for `rect` (inside the content) to be seen whole, as of the last layout.
    void ScrollIntoView(const UiRect& rect);
    // Pixels per canvas unit of the last layout (1 before any).
    float PixelsPerUnit() const { return m_PixelsPerUnit; }

    // Called by the UI's layout for the viewport's size (in its own units) and screen rectangle: sizes
    // and places the content for this pass.
    void Arrange(glm::vec2 viewport, glm::vec2 screenMin, glm::vec2 screenMax);

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

private:
    float ContentHeight() const;
    void PlaceHandle(float viewportHeight, float contentHeight);

    float m_Offset = 0.0f;
    float m_MaxOffset = 0.0f;
    float m_PixelsPerUnit = 1.0f;
    glm::vec2 m_ScreenMin{0.0f};
    glm::vec2 m_ScreenMax{0.0f};
};

} // namespace platform
