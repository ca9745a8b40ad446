#pragma once

#include "core/Component.h"
#include "ui/TextLayout.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class UiRect;

// Places the active children of its object in a row or a column, in sibling order: each child keeps
// its own size along the row or column (its sizeDelta) and, with `stretchChildren`, fills the
// container across it. `childAlignment` places the whole block inside the padding. A row that
// `wraps` starts a new row below, `spacing` apart, where the next child would not fit across (each
// row as tall as its tallest child, and aligned by itself).
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    explicit LayoutGroup(Axis axis) : m_Axis(axis) {}

    glm::vec4 padding{0.0f};  // left, bottom, right, top, in canvas units
    float spacing = 0.0f;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool stretchChildren = true;
    bool wraps = false;  // rows only

    Axis GetAxis() const { return m_Axis; }
    // Boxes for `children` inside the container's box [min, max], in the container's units.
    void Arrange(glm::vec2 min, glm::vec2 max, const std::vector<UiRect*>& children, std::vector<glm::vec4>& boxes) const;

    void Describe(nlohmann::ordered_json& out) const override;

private:
    void ArrangeRows(glm::vec2 innerMin, glm::vec2 inner, const std::vector<UiRect*>& children, std::vector<glm::vec4>& boxes) const;

    Axis m_Axis;
};

} // namespace platform
