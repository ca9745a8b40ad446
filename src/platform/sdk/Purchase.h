#pragma once

#include <string>

namespace platform {

// One purchase of a product as the store reports it. The token is the store's own key for the purchase:
// unique to it, the same in every report of it, and what consuming it names.
struct Purchase {
    std::string productId;         // the app's product id
    std::string token;
    std::string orderId;
    std::string developerPayload;  // what the app passed when it bought
    std::string storeName;         // the store that sold it

    // One line for logs: "productId (orderId, token)".
    std::string ToText() const;
};

} // namespace platform
