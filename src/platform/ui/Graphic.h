#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

namespace platform {

class UiPainter;

// Where a graphic paints: its rectangle on the screen in pixels, and the pixels per canvas unit.
struct UiBox {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 scale;
};

// Base of what the UI paints (images, texts). The colour multiplies the picture; `raycastTarget`
// makes the graphic catch pointer events for the controls at or above its object. A disabled
// graphic is neither painted nor hit.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    const glm::vec4& Color() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    bool raycastTarget = true;

    // `multiplier` carries the opacity of the canvas groups above and the tint of the control
    // that targets this graphic.
    virtual void Paint(UiPainter& painter, const UiBox& box, const glm::vec4& multiplier) = 0;

protected:
    void DescribeColor(nlohmann::ordered_json& out) const;

private:
    friend class UISystem;
    friend class Control;
    glm::vec4 m_Color{1.0f};
    glm::vec4 m_Tint{1.0f};  // set by a control for the next paint only
};

} // namespace platform
