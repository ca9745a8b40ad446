#pragma once

#include "ui/Graphic.h"
#include "ui/Sprite.h"

#include <memory>

namespace platform {

// Paints a sprite (or, without one, its plain colour) over its rectangle: stretched, sliced (nine
// pieces, the sprite's borders unstretched) or keeping the sprite's aspect inside the rectangle.
class Image final : public Graphic {
    PLATFORM_COMPONENT(Image)
public:
    enum class Mode { Simple, Sliced };

    Image() = default;
    explicit Image(std::shared_ptr<Sprite> sprite, const glm::vec4& color = glm::vec4(1.0f));

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Mode mode = Mode::Simple;
    bool preserveAspect = false;
    // Canvas units per sprite pixel for sliced borders.
    float borderScale = 1.0f;

    void Paint(UiPainter& painter, const UiBox& box, const glm::vec4& multiplier) override;
    void Describe(nlohmann::ordered_json& out) const override;

private:
    std::shared_ptr<Sprite> m_Sprite;
};

} // namespace platform
