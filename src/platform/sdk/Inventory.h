#pragma once

#include "sdk/Purchase.h"

#include <string>
#include <vector>

namespace platform {

// What the store answers to an inventory query: the purchases the player owns (bought and not yet
// consumed) and the details of the products asked about that the store sells.
class Inventory {
public:
    struct Product {
        std::string productId;
        std::string title;
        std::string price;  // as the store shows it, with its currency
    };

    std::vector<Purchase> purchases;
    std::vector<Product> products;

    // The owned purchase of this product, or none.
    const Purchase* PurchaseOf(const std::string& productId) const;
    // A one-line rendering for logs.
    std::string ToText() const;
};

} // namespace platform
