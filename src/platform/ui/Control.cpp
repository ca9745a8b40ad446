/*
 * Decides whether a control takes input, says why when it doesn't, and tints its graphics to
 * match. The answer is worked out anew at each call from the control's own switch, its enabled
 * state and two walks up the parents, so nothing needs refreshing when a group or a scale above it
 * changes.
 */
#include "ui/Control.h"

#include "core/SceneObject.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace platform {

// The members are listed by hand: a new field left out here would start at its default in a copy.
Control::Control(const Control& other)
    : Component(other), targetGraphic(other.targetGraphic), captionGraphic(other.captionGraphic), tints(other.tints),
      navigable(other.navigable),
      m_Interactable(other.m_Interactable) {}

namespace {
// The first canvas group above (or on) `object` that turns interaction off, or none.
const SceneObject* BlockingGroup(const SceneObject& start) {
    for (const SceneObject* object = &start; object; object = object->Parent()) {
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&object->ComponentAt(i));
            // A disabled group doesn't count, and the walk goes on past it to the parents.
            if (group && group->IsEnabled() && !group->interactable) return object;
        }
    }
    return nullptr;
}

// The first object at or above `start` scaled to nothing, which hides what is under it; or none.
const SceneObject* ScaledAway(const SceneObject& start) {
    for (const SceneObject* object = &start; object; object = object->Parent()) {
        const glm::vec3& scale = object->GetTransform().LocalScale();
        if (scale.x == 0.0f || scale.y == 0.0f) return object;
    }
    return nullptr;
}
} // namespace

// Tests the same conditions as IsInteractable and names the first that fails; a condition added to
// one belongs in the other too, or the reason and the answer disagree.
std::string Control::RefusalReason() const {
    if (!Owner().IsActiveInHierarchy()) return "it is inactive";
    if (!IsEnabled()) return "it is disabled";
    if (!m_Interactable) return "it is not interactable";
    if (const SceneObject* group = BlockingGroup(Owner())) return "the canvas group on " + group->Path() + " is not interactable";
    if (const SceneObject* hidden = ScaledAway(Owner())) return hidden->Path() + " is scaled to nothing";
    return {};
}


bool Control::IsScaledAway() const { return ScaledAway(Owner()) != nullptr; }

bool Control::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && !BlockingGroup(Owner()) && !ScaledAway(Owner());
}

void Control::ApplyTint(bool pressed, bool groupsAllow) {
    bool interactable = m_Interactable && IsActiveAndEnabled() && groupsAllow;
    // Taking no input beats being pressed. `groupsAllow` comes from the caller, which saves a walk
    // up the parents here.
    if (Graphic* graphic = targetGraphic.Get()) graphic->m_Tint = !interactable ? tints.disabled : pressed ? tints.pressed : tints.normal;
    if (Graphic* caption = captionGraphic.Get()) caption->m_Tint = interactable ? glm::vec4(1.0f) : tints.disabledCaption;
}

void Control::DescribeControl(nlohmann::ordered_json& out) const {
    out["interactable"] = m_Interactable;
    out["interactableNow"] = IsInteractable();
}

} // namespace platform
