/*
 * Renders a purchase as one line of text for logs.
 */
#include "sdk/Purchase.h"

namespace platform {

std::string Purchase::ToText() const { return productId + " (" + orderId + ", " + token + ")"; }

} // namespace platform
