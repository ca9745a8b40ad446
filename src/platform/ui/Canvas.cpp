/*
 * Works out a canvas's scale from the screen size and keeps a process-wide list of the enabled
 * canvases, which OnEnable and OnDisable maintain.
 */
#include "ui/Canvas.h"

#include "settings/Json.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, and a match of 0.5 gives a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return EnabledCanvases(); }

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

// The list holds raw pointers, so a canvas has to leave it before it is destroyed.
void Canvas::OnDisable() {
    auto& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

void Canvas::Describe(nlohmann::ordered_json& out) const {
    out["referenceResolution"] = Json::Value::array({Json::Float(referenceResolution.x), Json::Float(referenceResolution.y)});
    out["sortOrder"] = sortOrder;
}

} // namespace platform
