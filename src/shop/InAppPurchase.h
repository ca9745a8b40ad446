#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class BillingService;
class Inventory;
struct Purchase;
}

// The store's real-money packs: owns the product list, sets billing up at start, runs one purchase at
// a time behind the preloader overlay, consumes every bought pack at once and credits its coins or
// premium to the player record. Every pack the store sold is credited exactly once: a bought purchase
// is recorded as owed before its consumption is asked for, and at start-up and when the app resumes
// what the store still holds is consumed again and what it consumed meanwhile is credited.
// Lives as long as the app.
class InAppPurchase final : public platform::Component {
    PLATFORM_COMPONENT(InAppPurchase)
public:
    // A pack: the store's product id, what it credits and what the player is told then.
    struct Pack {
        const char* productId;
        int64_t coins;
        int64_t premium;
        const char* toast;
    };
    static constexpr int k_PackCount = 8;
    // By pack number, as the pack buttons pass it.
    static const std::array<Pack, k_PackCount> k_Packs;

    static SessionRef<InAppPurchase> Inst;  // set when it wakes

    std::array<std::string, k_PackCount> vontelsrunnnerSkuDetails;  // the product ids, in pack order
    bool _processingPayment = false;  // from a purchase request until the store reports its outcome

    // Settings of the build, set by content.
    std::string googlePlayStoreName;
    std::string appStoreName;
    std::string billingPublicKey;  // the app's key for the Google Play store, in Base64

    InAppPurchase();

    void PurchasePack(int Packid);

    void _OnBillingSupported();
    void _OnBillingNotSupported(const std::string& error);
    void _MyQueryInventorySucceeded(const platform::Inventory& inventory);
    void _OnQueryInventoryFailed(const std::string& error);
    void _OnPurchaseSucceded(const platform::Purchase& purchase);
    void _OnPurchaseFailed(int errorCode, const std::string& error);
    void _OnConsumePurchaseSucceeded(const platform::Purchase& purchase);
    void _OnConsumePurchaseFailed(const std::string& error);
    void _OnTransactionRestored(const std::string& sku);
    void _OnRestoreSucceeded();
    void _OnRestoreFailed(const std::string& error);

    // The pack of a product id, or none.
    static const Pack* PackOf(const std::string& productId);

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPaused(bool paused) override;

private:
    platform::BillingService* Billing() const;
    void Subscribe(bool subscribe);
    void QueryInventory();
    // Consumes again what the store still holds of ours and credits what it consumed while the app
    // was gone; once what is owed is in storage.
    void SettleInventory(const platform::Inventory& inventory, const std::vector<platform::Purchase>& ours);
    // Adds a pack's amounts for an owed token, clears the token and saves, in one write; shows the
    // pack's toast. False when the token was not owed.
    bool Credit(const std::string& token, const std::string& productId);

    bool m_BillingSupported = false;
};
