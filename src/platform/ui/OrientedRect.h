#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

namespace platform {

class UiRect;

// Where a UI rectangle sits on a landscape screen and where on a portrait one (taller than wide): the
// UI system puts the placement for its canvas's shape into the object's rectangle before laying it
// out, so one screen has two arrangements and turning the screen switches between them.
class OrientedRect final : public Component {
    PLATFORM_COMPONENT(OrientedRect)
public:
    // A rectangle's anchors, pivot, size and position (UiRect's meaning, in canvas units).
    struct Placement {
        glm::vec2 anchorMin{0.5f, 0.5f};
        glm::vec2 anchorMax{0.5f, 0.5f};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec2 sizeDelta{100.0f, 100.0f};
        glm::vec2 position{0.0f, 0.0f};
    };
    Placement landscape;
    Placement portrait;

    // The placement `rect` has now.
    static Placement Of(const UiRect& rect);
    // Puts the placement for the shape into the object's rectangle, unless it is there already.
    void Apply(bool portraitScreen);

    void Describe(nlohmann::ordered_json& out) const override;

private:
    int m_Applied = -1;  // -1 none yet, 0 landscape, 1 portrait
};

} // namespace platform
