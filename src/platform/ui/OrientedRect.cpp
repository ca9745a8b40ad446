/*
 * Copies one of two stored placements into the object's UiRect when the screen's shape changes.
 */
#include "ui/OrientedRect.h"

#include "core/SceneObject.h"
#include "settings/Json.h"
#include "ui/UiRect.h"

namespace platform {

OrientedRect::Placement OrientedRect::Of(const UiRect& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.sizeDelta, rect.AnchoredPosition()};
}

void OrientedRect::Apply(bool portraitScreen) {
    int shape = portraitScreen ? 1 : 0;
    // While the shape stays the same, changes made to the rectangle since are left alone, and
    // edits to the placements don't show until it switches.
    if (m_Applied == shape) return;
    UiRect* rect = Owner().GetComponent<UiRect>();
    if (!rect) return;
    const Placement& placement = portraitScreen ? portrait : landscape;
    rect->SetAnchors(placement.anchorMin, placement.anchorMax);
    rect->pivot = placement.pivot;
    rect->sizeDelta = placement.sizeDelta;
    rect->SetAnchoredPosition(placement.position);
    // Set only once a rectangle was found, so an object without one tries again at the next call.
    m_Applied = shape;
}

void OrientedRect::Describe(nlohmann::ordered_json& out) const {
    out["applied"] = m_Applied == 1 ? "portrait" : m_Applied == 0 ? "landscape" : "none";
}

} // namespace platform
