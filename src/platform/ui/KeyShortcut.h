#pragma once

#include "core/Component.h"
#include "input/Key.h"
#include "ui/UiEvent.h"

#include <vector>

namespace platform {

class Button;

// Presses the Button on its object when one of `keys` is pressed while the button takes input and lies
// in the keys' scope (the topmost canvas, or the dialog shown on it: UISystem::HandleKey), as a click
// would. Of the shortcuts in the scope that want the same press, the one painted last (on top) wins and
// the press is taken, so one key press clicks one button. On an object without a Button it is a key of
// its screen alone (Escape on a main menu): it calls `onPressed` while it is enabled, and gives way to
// any button's shortcut for the same key.
class KeyShortcut final : public Component {
    PLATFORM_COMPONENT(KeyShortcut)
public:
    KeyShortcut() = default;
    explicit KeyShortcut(std::vector<Key> pressedBy) : keys(std::move(pressedBy)) {}

    std::vector<Key> keys;
    UiEvent<> onPressed;  // without a button

    // The button it presses, or none.
    Button* Target() const;

    void VisitRefs(RefVisitor& visit) override { onPressed.VisitRefs(visit); }
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
