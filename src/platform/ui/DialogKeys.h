#pragma once

#include "core/Component.h"

namespace platform {

class Control;

// Marks a screen or a popup for the keyboard and the gamepad: while its object is shown and it is the
// topmost one on the topmost canvas, the keys are its own. The focus moves only among the controls under
// it (not those of a dialog inside it), and only the key shortcuts under it are heard. When it comes up
// the focus is on `defaultFocus`, or on `fallbackFocus` when that one can't take it (it is hidden);
// without either, nothing is focused until the first key picks the first control. When it goes, the
// focus returns to where it was before. Its cancel control is the button with an Escape shortcut.
class DialogKeys final : public Component {
    PLATFORM_COMPONENT(DialogKeys)
public:
    Ref<Control> defaultFocus;
    Ref<Control> fallbackFocus;

    void VisitRefs(RefVisitor& visit) override {
        visit(defaultFocus);
        visit(fallbackFocus);
    }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    // Shown again, it starts again from its default, not where the focus was when it went.
    void OnEnable() override;
};

} // namespace platform
