#pragma once

#include "core/Component.h"
#include "core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace platform {

class Graphic;
class UISystem;

// The tints a control gives its target graphic (they multiply the graphic's colour).
struct ControlTints {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    glm::vec4 disabledCaption{1.0f, 1.0f, 1.0f, 1.0f};  // the caption's, while the control takes no input
};

// Base of the UI controls that take pointer input (buttons, sliders, input fields). A control is
// interactable when its own switch is on, it is enabled in an active object, no canvas group above it
// turns interaction off and nothing above it is scaled to nothing. Pointer events reach it through a
// raycast-target graphic on its object or below.
class Control : public Component {
public:
    Control() = default;
    Control(const Control& other);

    bool IsInteractableSelf() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // The whole condition above.
    bool IsInteractable() const;
    // Something at or above it is scaled to nothing: it is out of sight.
    bool IsScaledAway() const;
    // Why the control does not take input now, or empty when it does.
    std::string RefusalReason() const;

    Ref<Graphic> targetGraphic;
    // Optional: the control's caption, which dims with it when it takes no input.
    Ref<Graphic> captionGraphic;
    ControlTints tints;
    // The keyboard and the gamepad can move the focus to it (the pointer reaches it either way).
    bool navigable = true;

    void VisitRefs(RefVisitor& visit) override {
        visit(targetGraphic);
        visit(captionGraphic);
    }

protected:
    friend class UISystem;
    // Pointer positions in screen pixels from the bottom-left corner.
    virtual void OnPointerDown(UISystem&, glm::vec2) {}
    virtual void OnPointerDrag(UISystem&, glm::vec2) {}
    // `inside`: released over this control.
    virtual void OnPointerUp(UISystem&, glm::vec2, bool /*inside*/) {}
    // Gives the target graphic this frame's tint; `groupsAllow`: no canvas group above forbids input.
    void ApplyTint(bool pressed, bool groupsAllow);
    void DescribeControl(nlohmann::ordered_json& out) const;

private:
    bool m_Interactable = true;
};

} // namespace platform
