/*
 * Sells packs of coins and bucks through the billing service and credits the paid ones to the
 * player record. A purchase is first written to the ledger as owed, then consumed at the store,
 * and Credit finally clears its token and adds the amounts. If the app stops in between, the
 * inventory query made when billing becomes available, and on return from the background, picks
 * the purchase up again: one still held is consumed again, and an owed one no longer held is
 * credited directly. _processingPayment keeps a second payment from starting while one is open.
 */
#include "shop/InAppPurchase.h"

#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/BillingService.h"
#include "platform/settings/SettingsStore.h"
#include "services/GS.h"
#include "services/ToastHelper.h"
#include "session/MenuHooks.h"
#include "shop/OwedPurchases.h"

#include <nlohmann/json.hpp>

using platform::Log;

// The position in this table is the number PurchasePack takes, so reordering changes what callers
// buy: pack 1 adds 50,000 coins, pack 5 adds 100 bucks. The toast texts repeat the amounts by
// hand, so the two must be changed together.
const std::array<InAppPurchase::Pack, InAppPurchase::k_PackCount> InAppPurchase::k_Packs{{
    {"vontelsrunnner_coin1", 20000, 0, "20,000 Coins added to account."},
    {"vontelsrunnner_coin2", 50000, 0, "50,000 Coins added to account."},
    {"vontelsrunnner_coin3", 100000, 0, "100,000 Coins added to account."},
    {"vontelsrunnner_coin4", 250000, 0, "250,000 Coins added to account."},
    {"vontelsrunnner_buck1", 0, 50, "50 Bucks added to account."},
    {"vontelsrunnner_buck2", 0, 100, "100 Bucks added to account."},
    {"vontelsrunnner_buck3", 0, 200, "200 Bucks added to account."},
    {"vontelsrunnner_buck4", 0, 500, "500 Bucks added to account."},
}};

SessionRef<InAppPurchase> InAppPurchase::Inst;

namespace {

constexpr int k_ToastDuration = 2;

void Debug(const std::string& line) { Log::Info("=======> {}", line); }

// GS::Inst reads none until GS wakes and after it is gone; the message then goes straight to the
// helper.
void Toast(const std::string& text) {
    if (GS* services = GS::Inst.Get()) {
        services->ShowToastMsg(text, k_ToastDuration);
    } else {
        ToastPlugin::ToastHelper::ShowToast(text, k_ToastDuration);
    }
}

platform::SettingsStore* Store() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    return engine ? engine->FindSystem<platform::SettingsStore>() : nullptr;
}

// The player record; at start-up, before any scene has made it, it is read now.
PlayerData& Record() {
    if (!PlayerData::instance()) PlayerData::Create();
    return *PlayerData::instance();
}

// Compares tokens, not product ids, because the same pack can be bought more than once.
bool Contains(const platform::Inventory& inventory, const std::string& token) {
    for (const platform::Purchase& purchase : inventory.purchases) {
        if (purchase.token == token) return true;
    }
    return false;
}

} // namespace

InAppPurchase::InAppPurchase() {
    // Filled in table order, so that an index means the same pack in both arrays.
    for (int i = 0; i < k_PackCount; ++i) vontelsrunnnerSkuDetails[i] = k_Packs[i].productId;
}

// Gives null for a product that is not a pack. The inventory handler uses this to pass over such
// purchases, and Credit to add nothing for them.
const InAppPurchase::Pack* InAppPurchase::PackOf(const std::string& productId) {
    for (const Pack& pack : k_Packs) {
        if (productId == pack.productId) return &pack;
    }
    return nullptr;
}

platform::BillingService* InAppPurchase::Billing() const { return platform::BillingService::Of(GetEngine()); }

void InAppPurchase::OnWake() {
    Inst = this;
    // A purchase paid for outlives the player deleting their saved game.
    if (auto* store = GetEngine().FindSystem<platform::SettingsStore>()) OwedPurchases::Protect(*store);
    // The listeners are in place before OnStart initializes billing, so its first answer already
    // finds them.
    Subscribe(true);
}

void InAppPurchase::OnDestroy() { Subscribe(false); }

void InAppPurchase::Subscribe(bool subscribe) {
    platform::BillingService* billing = Billing();
    if (!billing) {
        if (subscribe) Log::Write(platform::LogLevel::Error, "There is no billing service: the store sells nothing", &Owner());
        return;
    }
    platform::BillingEvents& on = billing->events;
    // One list below serves both directions, so an event added there is also left on destruction.
    // The lambda is generic because the handlers take different parameters, and removal goes by
    // listener and ignores the handler.
    auto each = [this, subscribe](auto& event, auto handler) {
        if (subscribe) {
            event.AddListener(*this, handler);
        } else {
            event.RemoveListeners(*this);
        }
    };
    each(on.billingSupported, &InAppPurchase::_OnBillingSupported);
    each(on.billingNotSupported, &InAppPurchase::_OnBillingNotSupported);
    each(on.queryInventorySucceeded, &InAppPurchase::_MyQueryInventorySucceeded);
    each(on.queryInventoryFailed, &InAppPurchase::_OnQueryInventoryFailed);
    each(on.purchaseSucceeded, &InAppPurchase::_OnPurchaseSucceded);
    each(on.purchaseFailed, &InAppPurchase::_OnPurchaseFailed);
    each(on.consumePurchaseSucceeded, &InAppPurchase::_OnConsumePurchaseSucceeded);
    each(on.consumePurchaseFailed, &InAppPurchase::_OnConsumePurchaseFailed);
    each(on.transactionRestored, &InAppPurchase::_OnTransactionRestored);
    each(on.restoreSucceeded, &InAppPurchase::_OnRestoreSucceeded);
    each(on.restoreFailed, &InAppPurchase::_OnRestoreFailed);
}

void InAppPurchase::OnStart() {
    platform::BillingService* billing = Billing();
    if (!billing) return;
    for (const std::string& productId : vontelsrunnnerSkuDetails) {
        // Both stores use the game's own product ids, so each id maps to itself.
        billing->MapProductId(productId, googlePlayStoreName, productId);
        billing->MapProductId(productId, appStoreName, productId);
    }
    platform::BillingOptions options;
    // The shop makes its own query, in _OnBillingSupported.
    options.checkInventory = false;
    options.verifyPurchases = true;
    options.storeSearch = platform::StoreSearch::InstallerThenBestFit;
    options.storeKeys[googlePlayStoreName] = billingPublicKey;
    billing->Initialize(options);
}

void InAppPurchase::OnApplicationPaused(bool paused) {
    // Back from the background: what the store finished meanwhile is settled.
    if (!paused && m_BillingSupported) QueryInventory();
}

void InAppPurchase::QueryInventory() {
    if (platform::BillingService* billing = Billing()) {
        billing->QueryInventory(std::vector<std::string>(vontelsrunnnerSkuDetails.begin(), vontelsrunnnerSkuDetails.end()));
    }
}

void InAppPurchase::PurchasePack(int Packid) {
    if (_processingPayment) return;
    if (Packid < 0 || Packid >= k_PackCount) {
        Log::Error("There is no pack {}: the packs are numbered 0 to {}", Packid, k_PackCount - 1);
        return;
    }
    platform::BillingService* billing = Billing();
    if (!billing) {
        Log::Error("There is no billing service: pack {} can't be bought", Packid);
        return;
    }
    // The overlay and the flag are set before the request, so that even an answer given within the
    // call finds them set and can clear them.
    MenuHooks::ShowLoadingOverlay(true);
    _processingPayment = true;
    billing->PurchaseProduct(vontelsrunnnerSkuDetails[Packid], "");
}

void InAppPurchase::_OnBillingSupported() {
    Debug("_OnBillingSupported");
    // From now on a return from the background also queries the inventory.
    m_BillingSupported = true;
    QueryInventory();
}

void InAppPurchase::_OnBillingNotSupported(const std::string& error) { Debug("_OnBillingNotSupported " + error); }

void InAppPurchase::_MyQueryInventorySucceeded(const platform::Inventory& inventory) {
    Debug("_MyQueryInventorySucceeded " + inventory.ToText());
    platform::SettingsStore* store = Store();
    platform::BillingService* billing = Billing();
    if (!store || !billing) return;
    // What the store still holds is recorded as owed (it may have been bought while the app was gone)
    // before it is consumed again; a consumption of a credited one credits nothing.
    OwedPurchases ledger(*store);
    std::vector<platform::Purchase> ours;
    bool changed = false;
    for (const platform::Purchase& purchase : inventory.purchases) {
        // Purchases that are not packs are left alone, neither recorded nor consumed.
        if (!PackOf(purchase.productId)) continue;
        ours.push_back(purchase);
        // Owe stands left of the || so that it runs for each pack. With the operands swapped, the
        // first new purchase would make changed true and a second new one would never be recorded.
        changed = ledger.Owe(purchase) || changed;
    }
    if (!changed) {
        // Everything held is on record already, so there is no write to wait for.
        SettleInventory(inventory, ours);
        return;
    }
    ledger.Write();
    // Consumed only once the record of what is owed is in storage (in a browser, a moment later).
    platform::Ref<InAppPurchase> self(this);
    // The callback may run after this component is gone, so it holds a Ref, which then reads none,
    // and its own copies of the inventory and the purchases.
    store->Flush([self, inventory, ours](bool saved) {
        InAppPurchase* shop = self.Get();
        if (!shop) return;
        if (!saved) {
            Log::Error("The store's purchases could not be recorded as owed: they are consumed at a later start");
            return;
        }
        shop->SettleInventory(inventory, ours);
    });
}

void InAppPurchase::SettleInventory(const platform::Inventory& inventory, const std::vector<platform::Purchase>& ours) {
    // Looked up again, since this may run later, from the flush callback.
    platform::SettingsStore* store = Store();
    platform::BillingService* billing = Billing();
    if (!store || !billing) return;
    for (const platform::Purchase& purchase : ours) {
        Log::Info("The store still holds {}: consuming it again", purchase.ToText());
        // Nothing is credited here; that happens when the store answers, in
        // _OnConsumePurchaseSucceeded.
        billing->ConsumeProduct(purchase);
    }
    // An owed purchase the store no longer holds was consumed while the app was gone.
    bool recovered = false;
    OwedPurchases ledger(*store);
    for (const OwedPurchases::Owed& owed : ledger.owed()) {
        // With tokens A and B owed and only B in the inventory, B is skipped, as its consumption
        // was just requested, and A is credited here.
        if (Contains(inventory, owed.token)) continue;
        Log::Info("The store consumed {} ({}) before the game heard of it: crediting it now", owed.productId, owed.token);
        // Credit also stands left of the ||, so that one recovered purchase does not keep the
        // following ones from being credited. It opens a ledger object of its own instead of
        // changing the one this loop walks.
        recovered = Credit(owed.token, owed.productId) || recovered;
    }
    if (recovered) MenuHooks::RefreshDashboard();
}

void InAppPurchase::_OnQueryInventoryFailed(const std::string& error) { Debug("_OnQueryInventoryFailed" + error); }

void InAppPurchase::_OnPurchaseSucceded(const platform::Purchase& purchase) {
    platform::SettingsStore* store = Store();
    if (!store) {
        Log::Error("There is no settings store: {} stays with the store until a later start", purchase.ToText());
        return;
    }
    OwedPurchases ledger(*store);
    // A repeated report stops here, before it can show the toast or consume a second time.
    if (!ledger.Owe(purchase)) {
        Log::Info("The store reported {} again: it is settled already", purchase.ToText());
        return;
    }
    // The payment itself is over, so another may start. The overlay stays up until the consumption
    // is answered or the save fails.
    _processingPayment = false;
    // Owed before anything else: whatever ends the app from here, the purchase is credited once.
    ledger.Write();
    // Consumed only once the record of what is owed is in storage (in a browser, a moment later).
    platform::Ref<InAppPurchase> self(this);
    store->Flush([self, purchase](bool saved) {
        InAppPurchase* shop = self.Get();
        if (!shop) return;
        if (!saved) {
            Log::Error("{} could not be recorded as owed: it stays with the store until a later start", purchase.ToText());
            // No consumption follows in this case, so no later event would hide the overlay.
            MenuHooks::ShowLoadingOverlay(false);
        } else if (platform::BillingService* billing = shop->Billing()) {
            billing->ConsumeProduct(purchase);
        }
    });
    // Tells only that the payment went through; the toast naming the amount comes from Credit.
    Toast("Your purchase was successful.");
}

void InAppPurchase::_OnPurchaseFailed(int, const std::string&) {
    MenuHooks::ShowLoadingOverlay(false);
    Toast("Your purchase was fail.");
    _processingPayment = false;
}

void InAppPurchase::_OnConsumePurchaseSucceeded(const platform::Purchase& purchase) {
    if (!Credit(purchase.token, purchase.productId)) {
        Log::Info("{} was credited before: its consumption credits nothing", purchase.ToText());
    }
    // Done even when nothing was credited, or the overlay would stay over the menus.
    MenuHooks::ShowLoadingOverlay(false);
    MenuHooks::RefreshDashboard();
}

// The purchase remains owed in the ledger, so the next successful inventory query takes it up
// again.
void InAppPurchase::_OnConsumePurchaseFailed(const std::string&) {
    Debug("_OnConsumePurchaseFailed");
    MenuHooks::ShowLoadingOverlay(false);
}

void InAppPurchase::_OnTransactionRestored(const std::string& sku) { Debug("_OnTransactionRestored" + sku); }

void InAppPurchase::_OnRestoreSucceeded() { Debug("_OnRestoreSucceeded"); }

void InAppPurchase::_OnRestoreFailed(const std::string&) {
    Debug("_OnRestoreFailed");
    _processingPayment = false;
}

// Both ways to a credit, a consumption's success and the recovery in SettleInventory, end here.
// The result is true only when this call cleared an owed token; without a store, or when the
// ledger refuses the token, the player record is left untouched.
bool InAppPurchase::Credit(const std::string& token, const std::string& productId) {
    platform::SettingsStore* store = Store();
    if (!store) return false;
    OwedPurchases ledger(*store);
    if (!ledger.Credit(token)) return false;
    const Pack* pack = PackOf(productId);
    if (pack) Toast(pack->toast);
    PlayerData& record = Record();
    // For vontelsrunnner_buck2 this adds 0 coins and 100 premium. A product that is not a pack
    // adds 0 to both and shows no toast, yet its token is cleared all the same, so it does not
    // stay owed.
    PlayerData::Credit(record.coins, pack ? pack->coins : 0);
    PlayerData::Credit(record.premium, pack ? pack->premium : 0);
    // The token is cleared by the same write that saves the amounts.
    ledger.Write();
    record.Save();
    return true;
}

void InAppPurchase::Describe(nlohmann::ordered_json& out) const {
    out["_processingPayment"] = _processingPayment;
    out["billingSupported"] = m_BillingSupported;
}
