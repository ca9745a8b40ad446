/*
 * Searches an inventory's purchases and renders the whole of it as text.
 */
#include "sdk/Inventory.h"

namespace platform {

// The first match wins. The pointer leads into `purchases`, so it holds only until that vector
// changes.
const Purchase* Inventory::PurchaseOf(const std::string& productId) const {
    for (const Purchase& purchase : purchases) {
        if (purchase.productId == productId) return &purchase;
    }
    return nullptr;
}

std::string Inventory::ToText() const {
    std::string text = "{owned: [";
    for (size_t i = 0; i < purchases.size(); ++i) text += (i ? ", " : "") + purchases[i].ToText();
    text += "], products: [";
    for (size_t i = 0; i < products.size(); ++i) {
        const Product& product = products[i];
        // One product gives, for example, coins "Bag of coins" 0.99.
        text += (i ? ", " : "") + product.productId + " \"" + product.title + "\" " + product.price;
    }
    return text + "]}";
}

} // namespace platform
