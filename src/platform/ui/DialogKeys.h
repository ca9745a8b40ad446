#pragma once

#include "core/Component.h"

namespace platform {

class Control;

// Marks a screen or a popup for the keyboard and the gamepad: while its object is shown and it is the
// topmost one on the topmost canvas, the keys are its own. The focus moves only among the controls under
// it (not those of a dialog inside it), and only the key shortcuts under it are heard. When it comes up
// the focus is on `defaultFocus` (without one, nothing is focused until the first key picks the first
// control); when it goes, the focus returns to where it was before. Its cancel control is the button
// with an Escape shortcut.
class DialogKeys final : public Component {
    PLATFORM_COMPONENT(DialogKeys)
public:
    Ref<Control> defaultFocus;

    void VisitRefs(RefVisitor& visit) override { visit(defaultFocus); }
    void Describe(nlohmann::ordered_json& out) const override;
};

} // namespace platform
