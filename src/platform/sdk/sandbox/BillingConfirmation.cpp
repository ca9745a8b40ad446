/*
 * Hands the panel's four references to the visitor, both texts before both buttons.
 */
#include "sdk/sandbox/BillingConfirmation.h"

#include "ui/Button.h"
#include "ui/Text.h"

namespace platform {

void BillingConfirmation::VisitRefs(RefVisitor& visit) {
    visit(productText);
    visit(priceText);
    visit(buyButton);
    visit(cancelButton);
}

} // namespace platform
