/*
 * Keeps a canvas group's opacity between 0 and 1, turning NaN or infinity into fully opaque, and
 * writes out its settings.
 */
#include "ui/CanvasGroup.h"

#include "settings/Json.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CanvasGroup::SetAlpha(float alpha) { m_Alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

void CanvasGroup::Describe(nlohmann::ordered_json& out) const {
    out["alpha"] = Json::Float(m_Alpha);
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

} // namespace platform
