#include "ui/DialogKeys.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

void DialogKeys::OnEnable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->DialogShown(*this);
    m_Highlighted = std::clamp(defaultIndex, 0, std::max(static_cast<int>(buttons.size()) - 1, 0));
    ShowRing();
}

void DialogKeys::OnDisable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->DialogHidden(*this);
}

bool DialogKeys::Press(UiKey key) {
    switch (key) {
    case UiKey::Left: return Move(-1);
    case UiKey::Right: return Move(1);
    case UiKey::Enter: return PressAt(m_Highlighted);
    case UiKey::Escape: return cancelIndex >= 0 && PressAt(cancelIndex);
    default: return false;
    }
}

bool DialogKeys::Move(int step) {
    int count = static_cast<int>(buttons.size());
    if (count < 2) return false;
    // Skips buttons that do not take input now.
    for (int index = m_Highlighted + step; index >= 0 && index < count; index += step) {
        Button* button = buttons[static_cast<size_t>(index)].Get();
        if (button && button->IsInteractable()) {
            m_Highlighted = index;
            ShowRing();
            return true;
        }
    }
    return false;
}

bool DialogKeys::PressAt(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    Button* button = buttons[static_cast<size_t>(index)].Get();
    return button && button->Press();
}

void DialogKeys::ShowRing() {
    for (size_t i = 0; i < rings.size(); ++i) {
        if (SceneObject* ring = rings[i].Get()) ring->SetActive(static_cast<int>(i) == m_Highlighted);
    }
}

void DialogKeys::VisitRefs(RefVisitor& visit) {
    visit(buttons);
    visit(rings);
}

void DialogKeys::Describe(nlohmann::ordered_json& out) const {
    out["highlighted"] = m_Highlighted;
    UISystem* ui = GetEngine().FindSystem<UISystem>();
    out["takesKeys"] = ui && ui->TopDialog() == this;
}

} // namespace platform
