#pragma once

#include "ui/Control.h"
#include "ui/UiEvent.h"

namespace platform {

// A control that calls its click handlers when the pointer is pressed and released over it while
// it is interactable.
class Button final : public Control {
    PLATFORM_COMPONENT(Button)
public:
    UiEvent<> onClick;

    // Clicks it as a pointer would; false, with the reason, when it does not take input.
    bool Press(std::string* reason = nullptr);

    void VisitRefs(RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnPointerUp(UISystem& ui, glm::vec2 position, bool inside) override;

private:
    // Tells the UI system which control was pressed last, then calls the handlers.
    void Click();
};

} // namespace platform
