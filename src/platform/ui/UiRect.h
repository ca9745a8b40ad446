#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

namespace platform {

// The rectangle of a UI object inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (min and max corners); the pivot is a fraction of this rectangle. The pivot sits at the
// point between the anchors chosen by the pivot, moved by the object's local position (x, y) in
// canvas units; the size is the anchors' span plus `sizeDelta`. The object's local scale scales the
// rectangle (and its children) about the pivot. A layout container on the parent places the
// rectangle instead of its anchors and position.
class UiRect final : public Component {
    PLATFORM_COMPONENT(UiRect)
public:
    UiRect() = default;
    UiRect(const UiRect& other);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);
    // The local position's x and y.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // For equal anchors the size is sizeDelta.
    void SetSize(glm::vec2 size) { sizeDelta = size; }
    void SetLocalScale(float uniform);

    // Results of the last layout pass: the rectangle on the screen, in pixels from the bottom-left
    // corner, its opacity (canvas groups multiplied), and whether it was laid out at all.
    glm::vec2 ScreenMin() const { return m_ScreenMin; }
    glm::vec2 ScreenMax() const { return m_ScreenMax; }
    glm::vec2 ScreenCenter() const { return (m_ScreenMin + m_ScreenMax) * 0.5f; }
    float ScreenAlpha() const { return m_Alpha; }
    bool WasLaidOut() const { return m_LaidOut; }

    void Describe(nlohmann::ordered_json& out) const override;

private:
    friend class UISystem;

    // Set by the layout container of the parent for this pass: the placed box in parent units.
    bool m_Driven = false;
    glm::vec2 m_DrivenMin{0.0f};
    glm::vec2 m_DrivenMax{0.0f};
    glm::vec2 m_ScreenMin{0.0f};
    glm::vec2 m_ScreenMax{0.0f};
    float m_Alpha = 1.0f;
    bool m_LaidOut = false;
};

} // namespace platform
