#pragma once

#include "core/Component.h"
#include "input/Key.h"

#include <vector>

namespace platform {

class Button;

// Presses the Button on its object when one of `keys` is pressed while the button takes input and lies
// in the keys' scope (the topmost canvas, or the dialog shown on it: UISystem::HandleKey), as a click
// would. Of the shortcuts in the scope that want the same press, the one painted last (on top) wins and
// the press is taken, so one key press clicks one button.
class KeyShortcut final : public Component {
    PLATFORM_COMPONENT(KeyShortcut)
public:
    KeyShortcut() = default;
    explicit KeyShortcut(std::vector<Key> pressedBy) : keys(std::move(pressedBy)) {}

    std::vector<Key> keys;

    // The button it presses, or none.
    Button* Target() const;

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
