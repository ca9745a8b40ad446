/*
 * Registers the shortcut with the UI system when enabled and removes it when disabled; without a
 * UI system both steps do nothing.
 */
#include "ui/KeyShortcut.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/UISystem.h"

#include <nlohmann/json.hpp>

namespace platform {

// Looked up on each call instead of kept, so there is no stored pointer to go stale.
Button* KeyShortcut::Target() const { return Owner().GetComponent<Button>(); }

void KeyShortcut::OnEnable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->AddShortcut(*this);
}

void KeyShortcut::OnDisable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->RemoveShortcut(*this);
}

void KeyShortcut::Describe(nlohmann::ordered_json& out) const {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (Key key : keys) names.push_back(std::string(KeyName(key)));
    out["keys"] = std::move(names);
}

} // namespace platform
