/*
 * Pointer releases and presses made from code meet in one click path, which notes the press with
 * the UI system, if there is one, before calling the listeners.
 */
#include "ui/Button.h"

#include "core/Engine.h"
#include "ui/UISystem.h"

#include <nlohmann/json.hpp>

namespace platform {

bool Button::Press(std::string* reason) {
    std::string refusal = RefusalReason();
    if (!refusal.empty()) {
        if (reason) *reason = refusal;
        return false;
    }
    Click();
    return true;
}

// A release outside the button, or while it is not interactable, does nothing.
void Button::OnPointerUp(UISystem&, glm::vec2, bool inside) {
    if (inside && IsInteractable()) Click();
}

void Button::Click() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->NotePress(*this);
    onClick.Invoke();
}

void Button::VisitRefs(RefVisitor& visit) {
    Control::VisitRefs(visit);
    onClick.VisitRefs(visit);
}

void Button::Describe(nlohmann::ordered_json& out) const {
    DescribeControl(out);
    out["listeners"] = onClick.ListenerCount();
}

} // namespace platform
