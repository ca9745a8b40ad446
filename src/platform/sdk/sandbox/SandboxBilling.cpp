/*
 * Plays a store with its own ledger of purchases: requests wait on a timeline and come back as
 * events when OnInputPoll finds them due. Initialize has to be answered with billingSupported
 * before the other requests can succeed. A purchase passes the refusals, waits as the one pending
 * purchase for AnswerConfirmation, goes into the ledger and only then is reported; a consumption
 * likewise changes the ledger first and reports later. At scripted points between those steps Die
 * can end the process, and once m_Dead is set requests are ignored and no answers run.
 */
#include "sdk/sandbox/SandboxBilling.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "sdk/NetworkReachability.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

using Outcome = SandboxBilling::PurchaseOutcome;
using Death = SandboxBilling::DeathPoint;

const std::pair<bool, const char*> k_SupportedNames[] = {{true, "yes"}, {false, "no"}};
const std::pair<bool, const char*> k_ResultNames[] = {{true, "ok"}, {false, "fail"}};
const std::pair<Outcome, const char*> k_PurchaseNames[] = {
    {Outcome::Succeed, "succeed"}, {Outcome::Cancel, "cancel"}, {Outcome::Fail, "fail"}};
const std::pair<Death, const char*> k_DeathNames[] = {
    {Death::Never, "never"},           {Death::Purchase, "purchase"}, {Death::PurchaseTold, "purchase-told"},
    {Death::Consume, "consume"},       {Death::ConsumeTold, "consume-told"},
};

constexpr const char* k_Offline = "The store can't be reached: the device is offline";
constexpr const char* k_NotSetUp = "Billing is not set up";

// SIGKILL lets nothing run on the way out, so buffered output is flushed first or the last log
// lines could be lost. Should the kill return, _Exit still keeps the promise not to, with the
// status a shell gives a process killed by signal 9: 128 + 9.
[[noreturn]] void KillProcess() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::kill(::getpid(), SIGKILL);
    std::_Exit(137);
}

} // namespace

SandboxBilling::SandboxBilling(Engine& engine, std::filesystem::path ledgerFile)
    : m_Engine(engine), m_Ledger(std::move(ledgerFile)), m_Death([](DeathPoint) { KillProcess(); }) {
    // Without a player nobody would answer the confirmation, and a purchase would stay pending for
    // good.
    m_Behaviour.autoAnswer = engine.Settings().headless;
}

SandboxBilling::~SandboxBilling() { m_Timeline.Clear(); }

bool SandboxBilling::Online() const { return NetworkReachability::IsReachable(m_Engine); }

void SandboxBilling::Later(std::function<void()> answer) {
    m_Timeline.After(m_Engine, m_Behaviour.latencyFrames, std::move(answer));
}

// Reports once, and with twice set queues one repeat. The repeat goes through Later and not
// through here, so there are two reports and no more. m_Dead is read after the report because the
// report itself may call Die.
void SandboxBilling::Deliver(std::function<void()> report) {
    report();
    if (m_Dead || !m_Behaviour.twice) return;
    Later(std::move(report));
}

void SandboxBilling::Die(DeathPoint point) {
    if (m_Dead || m_Behaviour.die != point) return;
    // Cleared first, so that one script setting causes one death. The lines after m_Death matter
    // when it returns instead of ending the process: they drop the queued answers and the pending
    // purchase.
    m_Behaviour.die = DeathPoint::Never;
    Log::Error("Sandbox billing: the application dies here, as scripted ({})", NameOf(k_DeathNames, point));
    m_Death(point);
    m_Dead = true;
    m_Timeline.Clear();
    m_Pending.reset();
}

void SandboxBilling::MapProductId(const std::string& productId, const std::string& storeName,
                                  const std::string& storeProductId) {
    m_ProductIds[storeName][productId] = storeProductId;
}

// Of two products with the same store id, StoreProduct finds the one added first.
void SandboxBilling::AddProduct(Product product) { m_Products.push_back(std::move(product)); }

void SandboxBilling::Initialize(const BillingOptions& options) {
    if (m_Dead) return;
    m_Options = options;
    m_Initialized = true;
    m_Ready = false;
    Later([this] {
        auto key = m_Options.storeKeys.find(k_StoreName);
        std::string refusal;
        if (!m_Behaviour.supported) {
            refusal = "Billing service unavailable on device.";
        } else if (m_Options.verifyPurchases && (key == m_Options.storeKeys.end() || !IsWellFormedPublicKey(key->second))) {
            refusal = std::string("Purchases can't be verified: the key for ") + k_StoreName +
                      " is not the Base64 text of a public key";
        }
        if (!refusal.empty()) {
            Log::Info("Sandbox billing: not supported ({})", refusal);
            events.billingNotSupported.Invoke(refusal);
            return;
        }
        m_Ready = true;
        Log::Info("Sandbox billing: set up as {}", k_StoreName);
        events.billingSupported.Invoke();
        if (m_Options.checkInventory) QueryInventory({});
    });
}

void SandboxBilling::QueryInventory(const std::vector<std::string>& productIds) {
    if (m_Dead) return;
    Later([this, productIds] {
        std::string failure = !m_Ready                       ? k_NotSetUp
                              : !Online()                    ? k_Offline
                              : !m_Behaviour.inventorySucceeds ? "Error refreshing inventory (querying owned items)."
                                                             : "";
        if (!failure.empty()) {
            Deliver([this, failure] { events.queryInventoryFailed.Invoke(failure); });
            return;
        }
        Inventory inventory;
        inventory.purchases = m_Ledger.Owned();
        // Ids that are unmapped or not on sale are left out without an error, and the rest keep
        // the game's id rather than the store's.
        for (const std::string& productId : productIds) {
            if (const Product* product = StoreProduct(productId)) {
                inventory.products.push_back({productId, product->title, product->price});
            }
        }
        // The inventory is copied into the report, so a repeat tells the same state even if the
        // ledger has changed since.
        Deliver([this, inventory] { events.queryInventorySucceeded.Invoke(inventory); });
    });
}

// Goes in two steps: from the game's id to this store's id, then to the product with that id. Null
// means that either step failed, which PurchaseRefusal tells apart.
const SandboxBilling::Product* SandboxBilling::StoreProduct(const std::string& productId) const {
    auto store = m_ProductIds.find(k_StoreName);
    if (store == m_ProductIds.end()) return nullptr;
    auto mapped = store->second.find(productId);
    if (mapped == store->second.end()) return nullptr;
    for (const Product& product : m_Products) {
        if (product.productId == mapped->second) return &product;
    }
    return nullptr;
}

// Tests in order, so the first obstacle gives the code. An id without a mapping is the game's
// mistake, DeveloperError; one mapped to a product the store lacks is ItemUnavailable. An owned
// product is refused as long as the ledger has it.
std::optional<std::pair<int, std::string>> SandboxBilling::PurchaseRefusal(const std::string& productId) const {
    using Refusal = std::pair<int, std::string>;
    if (!m_Ready) return Refusal{BillingResponse::BillingUnavailable, k_NotSetUp};
    if (!Online()) return Refusal{BillingResponse::ServiceUnavailable, k_Offline};
    if (m_Pending) return Refusal{BillingResponse::Error, "Another purchase is in progress"};
    auto store = m_ProductIds.find(k_StoreName);
    if (store == m_ProductIds.end() || !store->second.count(productId)) {
        return Refusal{BillingResponse::DeveloperError, "No product id of " + std::string(k_StoreName) + " is mapped for " + productId};
    }
    if (!StoreProduct(productId)) return Refusal{BillingResponse::ItemUnavailable, "Item unavailable: " + productId};
    if (m_Ledger.OwnsProduct(productId)) return Refusal{BillingResponse::ItemAlreadyOwned, "Item already owned: " + productId};
    return std::nullopt;
}

// Even a refusal known at once is queued, so the event comes from a later poll and not from inside
// the game's own PurchaseProduct call.
void SandboxBilling::FailPurchase(int code, const std::string& message) {
    Later([this, code, message] { Deliver([this, code, message] { events.purchaseFailed.Invoke(code, message); }); });
}

void SandboxBilling::PurchaseProduct(const std::string& productId, const std::string& developerPayload) {
    if (m_Dead) return;
    if (auto refusal = PurchaseRefusal(productId)) {
        Log::Info("Sandbox billing: the purchase of {} is refused ({})", productId, refusal->second);
        FailPurchase(refusal->first, refusal->second);
        return;
    }
    // The number tells this purchase from a later one: if the player answers first and another
    // purchase starts, the automatic answer waiting for number 1 finds 2 and does nothing.
    uint64_t number = ++m_PurchaseNumber;
    m_Pending = Pending{productId, developerPayload, number};
    if (!m_Behaviour.autoAnswer) return;
    Later([this, number] {
        if (!m_Pending || m_Pending->number != number) return;
        // Fail counts as a yes here, because the payment is declined only after the player has
        // agreed.
        AnswerConfirmation(m_Behaviour.purchase != PurchaseOutcome::Cancel);
    });
}

void SandboxBilling::AnswerConfirmation(bool buy) {
    if (m_Dead || !m_Pending) return;
    if (!buy) {
        m_Pending.reset();
        FailPurchase(BillingResponse::UserCanceled, "User canceled.");
        return;
    }
    CompletePurchase();
}

void SandboxBilling::CompletePurchase() {
    // Copied out before the reset, which frees the slot: the next purchase can be asked for before
    // this one is reported.
    Pending pending = *m_Pending;
    m_Pending.reset();
    if (m_Behaviour.purchase == PurchaseOutcome::Fail) {
        FailPurchase(m_Behaviour.failCode, "The store declined the payment (code " + std::to_string(m_Behaviour.failCode) + ")");
        return;
    }
    std::string error;
    // Recorded before anyone is told, so a death at the Purchase point leaves a purchase that is
    // in the ledger but unknown to the game.
    std::optional<Purchase> bought = m_Ledger.Buy(pending.productId, pending.payload, k_StoreName, error);
    if (!bought) {
        Log::Error("Sandbox billing: the store could not record the purchase of {}: {}", pending.productId, error);
        FailPurchase(BillingResponse::Error, "The store could not record the purchase");
        return;
    }
    Log::Info("Sandbox billing: bought {}", bought->ToText());
    Die(DeathPoint::Purchase);
    if (m_Dead) return;
    Later([this, purchase = *bought] {
        Deliver([this, purchase] {
            events.purchaseSucceeded.Invoke(purchase);
            // Inside the report, so this death comes after the first telling and also prevents a
            // repeat.
            Die(DeathPoint::PurchaseTold);
        });
    });
}

void SandboxBilling::ConsumeProduct(const Purchase& purchase) {
    if (m_Dead) return;
    Later([this, purchase] { CompleteConsumption(purchase); });
}

void SandboxBilling::CompleteConsumption(const Purchase& purchase) {
    std::string failure = !m_Ready ? k_NotSetUp : !Online() ? k_Offline : "";
    if (failure.empty() && !m_Behaviour.consumeSucceeds) failure = "Error consuming " + purchase.productId + ": the store did not answer";
    // A refusal without a text gets one here, since an empty failure would read as success below.
    if (failure.empty() && !m_Ledger.Consume(purchase.token, failure) && failure.empty()) failure = "Error consuming";
    if (!failure.empty()) {
        Log::Info("Sandbox billing: {} is not consumed ({})", purchase.ToText(), failure);
        Deliver([this, failure] { events.consumePurchaseFailed.Invoke(failure); });
        return;
    }
    Log::Info("Sandbox billing: consumed {}", purchase.ToText());
    Die(DeathPoint::Consume);
    if (m_Dead) return;
    Later([this, purchase] {
        Deliver([this, purchase] {
            events.consumePurchaseSucceeded.Invoke(purchase);
            Die(DeathPoint::ConsumeTold);
        });
    });
}

void SandboxBilling::RestoreTransactions() {
    if (m_Dead) return;
    Later([this] {
        if (!m_Ready || !Online()) {
            std::string failure = m_Ready ? k_Offline : k_NotSetUp;
            Deliver([this, failure] { events.restoreFailed.Invoke(failure); });
            return;
        }
        // Consumable products come back only while still owned.
        for (const Purchase& purchase : m_Ledger.Owned()) events.transactionRestored.Invoke(purchase.productId);
        // Sent last, and also when nothing is owned, so the game knows the list is complete.
        events.restoreSucceeded.Invoke();
    });
}

SandboxBilling::View SandboxBilling::GetView() const {
    View view;
    view.ready = m_Ready;
    view.confirmationShowing = m_Pending.has_value();
    if (!m_Pending) return view;
    view.confirming = m_Pending->productId;
    if (const Product* product = StoreProduct(m_Pending->productId)) {
        view.title = product->title;
        view.price = product->price;
    }
    return view;
}

void SandboxBilling::OnInputPoll(Engine& engine) {
    if (!m_Dead) m_Timeline.RunDue(engine);
}

std::vector<SandboxKeys::Key> SandboxBilling::Keys() const {
    // After a scripted death the die entry reads never again, as Die clears it.
    return {
        {"supported", Alternatives(k_SupportedNames), NameOf(k_SupportedNames, m_Behaviour.supported)},
        {"inventory", Alternatives(k_ResultNames), NameOf(k_ResultNames, m_Behaviour.inventorySucceeds)},
        {"purchase", Alternatives(k_PurchaseNames), NameOf(k_PurchaseNames, m_Behaviour.purchase)},
        {"failCode", "CODE (1-99)", std::to_string(m_Behaviour.failCode)},
        {"consume", Alternatives(k_ResultNames), NameOf(k_ResultNames, m_Behaviour.consumeSucceeds)},
        {"die", Alternatives(k_DeathNames) + " (once)", NameOf(k_DeathNames, m_Behaviour.die)},
        {"twice", "yes|no", YesNo(m_Behaviour.twice)},
        {"latency", "FRAMES (1-600)", std::to_string(m_Behaviour.latencyFrames)},
        {"autoAnswer", "yes|no", YesNo(m_Behaviour.autoAnswer)},
    };
}

std::optional<bool> SandboxBilling::Assign(const std::string& key, const std::string& value) {
    if (key == "supported") return ReadChoice(value, k_SupportedNames, m_Behaviour.supported);
    if (key == "inventory") return ReadChoice(value, k_ResultNames, m_Behaviour.inventorySucceeds);
    if (key == "purchase") return ReadChoice(value, k_PurchaseNames, m_Behaviour.purchase);
    if (key == "failCode") {
        // Read into a local first, so a refused code leaves the old one in place. ReadFrames
        // allows more than a code may be: 150 is stopped by the second test.
        int code = 0;
        if (!ReadFrames(value, code) || code > 99) return false;
        m_Behaviour.failCode = code;
        return true;
    }
    if (key == "consume") return ReadChoice(value, k_ResultNames, m_Behaviour.consumeSucceeds);
    if (key == "die") return ReadChoice(value, k_DeathNames, m_Behaviour.die);
    if (key == "twice") return ReadYesNo(value, m_Behaviour.twice);
    if (key == "latency") return ReadFrames(value, m_Behaviour.latencyFrames);
    if (key == "autoAnswer") return ReadYesNo(value, m_Behaviour.autoAnswer);
    return std::nullopt;
}

} // namespace platform
