/*
 * Paints a plain rectangle when there is no sprite, and otherwise hands the sprite to the painter,
 * first shrinking the rectangle if the aspect must be kept.
 */
#include "ui/Image.h"

#include "ui/UiPainter.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

Image::Image(std::shared_ptr<Sprite> sprite, const glm::vec4& color) : m_Sprite(std::move(sprite)) { SetColor(color); }

void Image::Paint(UiPainter& painter, const UiBox& box, const glm::vec4& multiplier) {
    glm::vec4 color = Color() * multiplier;
    if (!m_Sprite) {
        painter.Rect(box.min, box.max, color);
        return;
    }
    glm::vec2 min = box.min;
    glm::vec2 max = box.max;
    if (preserveAspect && mode == Mode::Simple) {
        glm::vec2 size = max - min;
        float aspect = static_cast<float>(m_Sprite->Width()) / static_cast<float>(m_Sprite->Height());
        // The tighter side decides and the rest is split evenly. A square sprite in a 200 by 100
        // box becomes 100 by 100, moved in by 50; the floor on the height avoids dividing by zero.
        glm::vec2 fitted = size.x / std::max(size.y, 1e-6f) > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
        min += (size - fitted) * 0.5f;
        max = min + fitted;
    }
    painter.SpriteBox(*m_Sprite, min, max, color, mode == Mode::Sliced, borderScale * std::abs(box.scale.y));
}

void Image::Describe(nlohmann::ordered_json& out) const {
    out["sprite"] = m_Sprite ? m_Sprite->Name() : "";
    DescribeColor(out);
}

} // namespace platform
