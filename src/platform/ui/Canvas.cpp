/*
 * Works out how many pixels one canvas unit covers on a given screen, and keeps the list of the
 * canvases enabled now. The list is one static vector of plain pointers that OnEnable and
 * OnDisable keep up to date, in the order of enabling and not of `sortOrder`.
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

float Canvas::ScaleFactor(int screenWidth, int screenHeight, float pixelRatio) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    bool portrait = IsPortrait(screenWidth, screenHeight);
    glm::vec2 reference = portrait ? glm::vec2(referenceResolution.y, referenceResolution.x) : referenceResolution;
    glm::vec2 least = portrait ? glm::vec2(leastSize.y, leastSize.x) : leastSize;
    glm::vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blended in logarithms: 2560x720 against 1280x720 at 0.5 gives 2^0.5 = 1.41, which the
    // default least height then cuts to 720/660 = 1.09.
    float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    if (least.x > 0.0f && least.y > 0.0f) scale = std::min({scale, screen.x / least.x, screen.y / least.y});
    // Applied last, so this floor wins over `leastSize`: at 3 pixels a point the default keeps a
    // unit at 1.65 pixels or more.
    return std::max(scale, std::max(pixelRatio, 0.0f) * leastPointsPerUnit);
}

const std::vector<Canvas*>& Canvas::AllEnabled() { return EnabledCanvases(); }

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() {
    auto& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

void Canvas::Describe(nlohmann::ordered_json& out) const {
    out["referenceResolution"] = Json::Value::array({Json::Float(referenceResolution.x), Json::Float(referenceResolution.y)});
    out["sortOrder"] = sortOrder;
}

} // namespace platform
