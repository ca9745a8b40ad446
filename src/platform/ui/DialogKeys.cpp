/*
 * Reports whether this dialog holds the keys now and, on being enabled, has the UI system forget
 * the focus under its object; without a UI system it takes no keys.
 */
#include "ui/DialogKeys.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "ui/Control.h"
#include "ui/UISystem.h"

#include <nlohmann/json.hpp>

namespace platform {

void DialogKeys::Describe(nlohmann::ordered_json& out) const {
    const Control* focus = defaultFocus.Get();
    out["defaultFocus"] = focus ? nlohmann::ordered_json(focus->Owner().Path()) : nlohmann::ordered_json(nullptr);
    UISystem* ui = GetEngine().FindSystem<UISystem>();
    out["takesKeys"] = ui && ui->KeyScopeDialog() == this;
}

void DialogKeys::OnEnable() {
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) ui->ForgetFocusUnder(Owner());
}

} // namespace platform
