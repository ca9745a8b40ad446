#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

// The root of a screen-space UI: its rectangle is the whole screen, measured in canvas units that
// scale with the screen against `referenceResolution`. `matchWidthOrHeight` 0 follows the width,
// 1 the height, values between blend the two (geometrically). Canvases paint over the 3D view in
// order of `sortOrder`, later ones on top.
class Canvas final : public Component {
    PLATFORM_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(int screenWidth, int screenHeight) const;

    static const std::vector<Canvas*>& AllEnabled();
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
