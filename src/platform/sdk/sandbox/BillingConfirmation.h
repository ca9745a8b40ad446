#pragma once

#include "core/Component.h"

namespace platform {

class Button;
class Text;

// The sandbox store's confirmation panel, on the root of its template: what is bought, for how much, and
// the player's two answers. The look is the app's (its content builds the template); the sandbox fills
// the texts and binds the buttons each time it asks.
class BillingConfirmation final : public Component {
    PLATFORM_COMPONENT(BillingConfirmation)
public:
    Ref<Text> productText;
    Ref<Text> priceText;
    Ref<Button> buyButton;
    Ref<Button> cancelButton;

    void VisitRefs(RefVisitor& visit) override;
};

} // namespace platform
