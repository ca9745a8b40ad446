#pragma once

#include "core/Component.h"
#include "ui/InputField.h"

#include <vector>

namespace platform {

class Button;
class SceneObject;

// Keyboard and gamepad control of a dialog: while its object is shown, the keys go to it instead of
// the game (the last dialog shown takes them). Left and right move the highlight along `buttons`
// (left to right), Enter presses the highlighted one, Escape presses `buttons[cancelIndex]`. The
// highlighted button shows its ring (`rings`, in the same order; optional).
class DialogKeys final : public Component {
    PLATFORM_COMPONENT(DialogKeys)
public:
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<SceneObject>> rings;
    int defaultIndex = 0;   // highlighted when the dialog is shown
    int cancelIndex = -1;   // none: Escape does nothing

    int Highlighted() const { return m_Highlighted; }
    // True when the key did something.
    bool Press(UiKey key);

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Move(int step);
    bool PressAt(int index);
    void ShowRing();

    int m_Highlighted = 0;
};

} // namespace platform
