#pragma once

#include "core/EngineSystem.h"
#include "sdk/Inventory.h"
#include "sdk/Purchase.h"
#include "ui/UiEvent.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class Engine;

// How the billing service chooses among the stores a device has.
enum class StoreSearch {
    BestFit,              // the store that sells the most of the app's products
    InstallerThenBestFit, // the store that installed the app, else the best fit
};

// How billing is set up.
struct BillingOptions {
    bool checkInventory = true;    // query the inventory by itself once set up
    bool verifyPurchases = true;   // verify every purchase with the store's key for the app
    StoreSearch storeSearch = StoreSearch::BestFit;
    std::map<std::string, std::string> storeKeys;  // store name -> the app's public key there
};

// The store's answer codes to a purchase that did not go through.
namespace BillingResponse {
constexpr int UserCanceled = 1;
constexpr int ServiceUnavailable = 2;
constexpr int BillingUnavailable = 3;
constexpr int ItemUnavailable = 4;
constexpr int DeveloperError = 5;
constexpr int Error = 6;
constexpr int ItemAlreadyOwned = 7;
constexpr int ItemNotOwned = 8;
} // namespace BillingResponse

// What the billing service reports, on the main thread, each outcome with what the store said.
struct BillingEvents {
    UiEvent<> billingSupported;
    UiEvent<const std::string&> billingNotSupported;             // error text
    UiEvent<const Inventory&> queryInventorySucceeded;
    UiEvent<const std::string&> queryInventoryFailed;            // error text
    UiEvent<const Purchase&> purchaseSucceeded;
    UiEvent<int, const std::string&> purchaseFailed;             // BillingResponse code, error text
    UiEvent<const Purchase&> consumePurchaseSucceeded;
    UiEvent<const std::string&> consumePurchaseFailed;           // error text
    UiEvent<const std::string&> transactionRestored;             // product id
    UiEvent<> restoreSucceeded;
    UiEvent<const std::string&> restoreFailed;                   // error text
};

// In-app billing through the device's stores: the app maps its product ids to each store's, sets
// billing up with its options and keys, then queries what the player owns, buys products and consumes
// bought ones so that they can be bought again. Every answer comes later, on the main thread, as one of
// the events. A purchase stays owned until it is consumed, whatever happens to the app meanwhile.
class BillingService : public EngineSystem {
public:
    static BillingService* Of(const Engine& engine);

    // The store `storeName` sells the app's `productId` as `storeProductId`.
    virtual void MapProductId(const std::string& productId, const std::string& storeName,
                              const std::string& storeProductId) = 0;
    virtual void Initialize(const BillingOptions& options) = 0;
    virtual void QueryInventory(const std::vector<std::string>& productIds) = 0;
    virtual void PurchaseProduct(const std::string& productId, const std::string& developerPayload) = 0;
    virtual void ConsumeProduct(const Purchase& purchase) = 0;
    virtual void RestoreTransactions() = 0;

    // True for the Base64 text of an app's public key as a store console gives it: 392 characters of
    // the Base64 alphabet ('=' only as padding at the end) followed by two line feeds.
    static bool IsWellFormedPublicKey(const std::string& key);

    BillingEvents events;
};

} // namespace platform
