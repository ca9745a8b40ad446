#pragma once

#include "sdk/BillingService.h"
#include "sdk/sandbox/SandboxKeys.h"
#include "sdk/sandbox/SandboxPurchaseLedger.h"
#include "sdk/sandbox/SandboxTimeline.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A store of our own that behaves like a phone's billing: set up with the app's key (its form is
// checked, as no real signature exists here), it sells the products of its console, asks the player to
// confirm each purchase on the sandbox overlay's panel (in headless runs the scripted answer comes by
// itself), keeps what
// was bought in its ledger file until consumed, and answers everything a few frames later. Scripted
// faults: billing unsupported, failed queries, cancelled or failed purchases, failed consumptions,
// every event delivered twice, and the app dying at a chosen step of a purchase.
class SandboxBilling final : public BillingService, public SandboxKeys {
public:
    // The store this sandbox plays.
    static constexpr const char* k_StoreName = "com.google.play";

    enum class PurchaseOutcome { Succeed, Cancel, Fail };
    // Where the app dies, once: never; once the store has recorded a purchase; once the app has heard of
    // it; once the store has consumed a purchase; once the app has heard of that.
    enum class DeathPoint { Never, Purchase, PurchaseTold, Consume, ConsumeTold };

    struct Behaviour {
        bool supported = true;
        bool inventorySucceeds = true;
        PurchaseOutcome purchase = PurchaseOutcome::Succeed;  // how a purchase the panel answers by itself ends
        int failCode = BillingResponse::Error;  // of a failed purchase
        bool consumeSucceeds = true;
        DeathPoint die = DeathPoint::Never;     // back to Never once it has happened
        bool twice = false;                     // every outcome is reported again a latency later
        int latencyFrames = 3;
        bool autoAnswer = true;                 // the confirmation panel answers by itself after the latency
    };
    // A product of the store's console, by the store's product id.
    struct Product {
        std::string productId;
        std::string title;
        std::string price;
    };
    // What the player sees now.
    struct View {
        bool ready = false;                 // set up and supported
        bool confirmationShowing = false;
        std::string confirming;             // the app's product id being confirmed
        std::string title;                  // and the store's title and price of it
        std::string price;
    };

    SandboxBilling(Engine& engine, std::filesystem::path ledgerFile);
    ~SandboxBilling() override;

    void MapProductId(const std::string& productId, const std::string& storeName,
                      const std::string& storeProductId) override;
    void Initialize(const BillingOptions& options) override;
    void QueryInventory(const std::vector<std::string>& productIds) override;
    void PurchaseProduct(const std::string& productId, const std::string& developerPayload) override;
    void ConsumeProduct(const Purchase& purchase) override;
    void RestoreTransactions() override;

    void AddProduct(Product product);
    // What dying at a death point does; by default the process is killed at once. The sandbox is dead
    // afterwards: it forgets what it owed and answers nothing more.
    void SetDeath(std::function<void(DeathPoint)> death) { m_Death = std::move(death); }
    // The player's answer on the confirmation panel; nothing while none is showing.
    void AnswerConfirmation(bool buy);

    View GetView() const;
    const SandboxPurchaseLedger& Ledger() const { return m_Ledger; }
    const BillingOptions& Options() const { return m_Options; }
    Behaviour& GetBehaviour() { return m_Behaviour; }

    std::string Family() const override { return "billing"; }
    std::vector<Key> Keys() const override;

    void OnInputPoll(Engine& engine) override;

protected:
    std::optional<bool> Assign(const std::string& key, const std::string& value) override;

private:
    struct Pending {
        std::string productId;
        std::string payload;
        uint64_t number = 0;
    };

    void Later(std::function<void()> answer);
    // Reports an outcome, and again a latency later when events come twice.
    void Deliver(std::function<void()> report);
    void Die(DeathPoint point);
    void FailPurchase(int code, const std::string& message);
    // Why a purchase of `productId` can't begin now, or none.
    std::optional<std::pair<int, std::string>> PurchaseRefusal(const std::string& productId) const;
    const Product* StoreProduct(const std::string& productId) const;
    void CompletePurchase();
    void CompleteConsumption(const Purchase& purchase);
    bool Online() const;

    Engine& m_Engine;
    SandboxPurchaseLedger m_Ledger;
    Behaviour m_Behaviour;
    SandboxTimeline m_Timeline;
    BillingOptions m_Options;
    bool m_Initialized = false;
    bool m_Ready = false;
    bool m_Dead = false;
    std::map<std::string, std::map<std::string, std::string>> m_ProductIds;  // store -> app id -> store id
    std::vector<Product> m_Products;
    std::optional<Pending> m_Pending;
    uint64_t m_PurchaseNumber = 0;
    std::function<void(DeathPoint)> m_Death;
};

} // namespace platform
