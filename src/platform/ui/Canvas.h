#pragma once

#include "core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

// The root of a screen-space UI: its rectangle is the whole screen, measured in canvas units that
// scale with the screen against `referenceResolution` (a landscape screen's; a portrait screen, taller
// than wide, measures against it turned on its side). `matchWidthOrHeight` 0 follows the width, 1 the
// height, values between blend the two (geometrically). Two bounds keep every screen usable: the canvas
// is never fewer than `leastSize` units across and down (turned for portrait), so a very wide or
// flat screen gets more units rather than bigger ones; and a unit is never smaller than
// `leastPointsPerUnit` points of the display (a point is a CSS pixel on a phone), so that on a small
// phone a control of k_ThumbUnits is still a thumb's 44 points. Canvases paint over the 3D view in
// order of `sortOrder`, later ones on top.
class Canvas final : public Component {
    PLATFORM_COMPONENT(Canvas)
public:
    // The side, in canvas units, of the smallest control a thumb must hit.
    static constexpr float k_ThumbUnits = 80.0f;

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    glm::vec2 leastSize{1100.0f, 660.0f};
    float leastPointsPerUnit = 44.0f / k_ThumbUnits;
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of this size with `pixelRatio` pixels a point.
    float ScaleFactor(int screenWidth, int screenHeight, float pixelRatio = 1.0f) const;
    // A screen taller than wide: its canvases take their portrait arrangement.
    static bool IsPortrait(int screenWidth, int screenHeight) { return screenHeight > screenWidth; }

    static const std::vector<Canvas*>& AllEnabled();
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
