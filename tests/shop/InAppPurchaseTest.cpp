/*
 * Buys coin and bucks packs through the sandbox billing service and checks what the player sees
 * and what the record holds. A press raises the overlay and the payment flag; frames then carry
 * the purchase through confirmation, report and consumption, and the credit comes with the
 * consumption. The tests therefore press, let everything settle, and compare toasts, the record in
 * memory, the saved balances and the dashboard counters. A test starts with 20000 coins and 20
 * premium, the base of the expected sums.
 */
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "shop/InAppPurchase.h"
#include "shop/OwedPurchases.h"
#include "shop/StoreUI.h"
#include "support/StoreTest.h"

#include <fmt/core.h>

#include <limits>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

class InAppPurchaseTest : public testing_support::StoreTest {
protected:
    InAppPurchaseTest() { Start(); }

    // Presses pack `index` on its page of the store, as the player does.
    void PressPack(int index) {
        // The pack's page must be open before its button is pressed. Packs 0 to 3 are on page 0
        // and packs 4 to 7 on page 1, so index 5 gives 5 / 4 = 1 and the path "Pages/Bucks
        // Packs/Pack 5".
        dashboard().GoToStore(index / 4);
        PressStore(fmt::format("Pages/{}/Pack {}", index < 4 ? "Coin Packs" : "Bucks Packs", index));
    }
    SandboxBilling& billing() { return *sdks.billing; }
};

TEST_F(InAppPurchaseTest, EveryPackCreditsItsAmountsWithItsToastSavesAndRefreshesTheDashboard) {
    struct Case {
        int pack;
        const char* productId;
        int64_t coins;
        int64_t premium;
        const char* toast;
    };
    const Case cases[] = {
        {0, "vontelsrunnner_coin1", 20000, 0, "20,000 Coins added to account."},
        {1, "vontelsrunnner_coin2", 50000, 0, "50,000 Coins added to account."},
        {2, "vontelsrunnner_coin3", 100000, 0, "100,000 Coins added to account."},
        {3, "vontelsrunnner_coin4", 250000, 0, "250,000 Coins added to account."},
        {4, "vontelsrunnner_buck1", 0, 50, "50 Bucks added to account."},
        {5, "vontelsrunnner_buck2", 0, 100, "100 Bucks added to account."},
        {6, "vontelsrunnner_buck3", 0, 200, "200 Bucks added to account."},
        {7, "vontelsrunnner_buck4", 0, 500, "500 Bucks added to account."},
    };
    // Running totals, because the cases share one record and each credit adds to the ones before:
    // after packs 0 and 1 the coins stand 70000 above this starting value.
    int64_t coins = PlayerData::instance()->coins;
    int64_t premium = PlayerData::instance()->premium;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        EXPECT_EQ(purchases().vontelsrunnnerSkuDetails[c.pack], c.productId);
        m_Log.Clear();
        PressPack(c.pack);
        // Checked before Settle(), while the purchase is still on its way; the same two checks
        // after it expect the opposite.
        EXPECT_TRUE(OverlayShown());
        EXPECT_TRUE(purchases()._processingPayment);
        Settle();
        coins += c.coins;
        premium += c.premium;
        EXPECT_EQ(Toasts(), (Strings{"Your purchase was successful.", c.toast}));
        EXPECT_EQ(PlayerData::instance()->coins, coins);
        EXPECT_EQ(PlayerData::instance()->premium, premium);
        EXPECT_EQ(SavedCoins(), coins);
        EXPECT_EQ(SavedPremium(), premium);
        EXPECT_EQ(coinCounter->GetText(), std::to_string(coins));
        EXPECT_EQ(premiumCounter->GetText(), std::to_string(premium));
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(purchases()._processingPayment);
        // A credited pack must have been consumed, so the ledger owns nothing after each case,
        // while its history keeps growing to the eight purchases counted at the end.
        EXPECT_TRUE(billing().Ledger().Owned().empty());
    }
    EXPECT_EQ(billing().Ledger().History().size(), 8u);
}

// Leaves room for only 100 more below the largest int64_t. Pack 3 adds 250000 coins and pack 7
// adds 500 bucks, so a plain signed addition would overflow; the balance has to stop at the
// maximum, in memory and in the save, and the purchase is still consumed.
TEST_F(InAppPurchaseTest, APackCreditedNearTheTopKeepsTheLargestBalance) {
    constexpr int64_t k_Top = std::numeric_limits<int64_t>::max();
    const struct {
        int pack;
        // A pointer to member lets one loop body set and read either balance.
        int64_t PlayerData::*balance;
    } cases[] = {{3, &PlayerData::coins}, {7, &PlayerData::premium}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        PlayerData& record = *PlayerData::instance();
        record.*c.balance = k_Top - 100;
        record.Save();
        PressPack(c.pack);
        Settle();
        EXPECT_EQ(record.*c.balance, k_Top);
        EXPECT_EQ(c.pack < 4 ? SavedCoins() : SavedPremium(), k_Top);
        EXPECT_TRUE(billing().Ledger().Owned().empty());
    }
}

TEST_F(InAppPurchaseTest, ADoublePressSendsOnePurchase) {
    // Without automatic answers the confirmation stays open through Settle(), so the second and
    // third presses meet a purchase that is still waiting.
    billing().GetBehaviour().autoAnswer = false;
    PressPack(3);
    PressPack(3);
    PressPack(5);
    Settle();
    // Still the product of the first press: neither the repeated pack 3 nor the different pack 5
    // replaced it or queued behind it.
    EXPECT_EQ(billing().GetView().confirming, "vontelsrunnner_coin4");
    billing().AnswerConfirmation(true);
    Settle();
    EXPECT_EQ(billing().Ledger().History().size(), 1u);
    EXPECT_EQ(SavedCoins(), 20000 + 250000);
    EXPECT_EQ(Toasts(), (Strings{"Your purchase was successful.", "250,000 Coins added to account."}));
}

TEST_F(InAppPurchaseTest, AFailedPurchaseToldAsFailHidesTheOverlayAndCreditsNothing) {
    using Outcome = SandboxBilling::PurchaseOutcome;
    const struct {
        const char* name;
        Outcome outcome;
        bool online;
    } cases[] = {{"cancelled", Outcome::Cancel, true}, {"declined", Outcome::Fail, true}, {"offline", Outcome::Succeed, false}};
    // The offline case leaves the outcome at Succeed, so its failure can come only from the
    // network. The three causes must look alike to the player: one toast, no overlay, no credit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        billing().GetBehaviour().purchase = c.outcome;
        sdks.network->SetOnline(c.online);
        PressPack(1);
        Settle();
        EXPECT_EQ(Toasts(), Strings{"Your purchase was fail."});
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(purchases()._processingPayment);
        EXPECT_EQ(SavedCoins(), 20000);
        EXPECT_EQ(PlayerData::instance()->coins, 20000);
    }
    // A failure must not block later purchases: with the sandbox restored, pack 1 brings 20000 +
    // 50000 = 70000.
    sdks.network->SetOnline(true);
    billing().GetBehaviour().purchase = Outcome::Succeed;
    PressPack(1);
    Settle();
    EXPECT_EQ(SavedCoins(), 70000);
}

TEST_F(InAppPurchaseTest, APressWhileConsumingStartsASecondPurchase) {
    PressPack(0);
    // Through the confirmation and the purchase's report; the consumption is still to come.
    Frames(2 * billing().GetBehaviour().latencyFrames + 1);
    // The ledger already has the purchase, but its consumption has not been reported. In this gap
    // the payment flag is down while the overlay is still up, which is why another press is
    // accepted.
    ASSERT_EQ(billing().Ledger().History().size(), 1u);
    EXPECT_FALSE(purchases()._processingPayment);
    EXPECT_TRUE(OverlayShown());
    PressPack(4);
    EXPECT_TRUE(purchases()._processingPayment);
    // Both purchases finish on their own: 20000 + 20000 coins from pack 0, and 20 + 50 premium
    // from pack 4.
    Settle();
    EXPECT_EQ(billing().Ledger().History().size(), 2u);
    EXPECT_EQ(SavedCoins(), 40000);
    EXPECT_EQ(SavedPremium(), 70);
}

TEST_F(InAppPurchaseTest, TheHandlersHearTheStoreWhileTheComponentLivesAndLogWhatTheStoreSays) {
    BillingEvents& on = billing().events;
    auto counts = [&on] {
        return std::vector<size_t>{on.billingSupported.ListenerCount(),      on.billingNotSupported.ListenerCount(),
                                   on.queryInventorySucceeded.ListenerCount(), on.queryInventoryFailed.ListenerCount(),
                                   on.purchaseSucceeded.ListenerCount(),     on.purchaseFailed.ListenerCount(),
                                   on.consumePurchaseSucceeded.ListenerCount(), on.consumePurchaseFailed.ListenerCount(),
                                   on.transactionRestored.ListenerCount(),   on.restoreSucceeded.ListenerCount(),
                                   on.restoreFailed.ListenerCount()};
    };
    // One listener on each of the eleven events; a second subscription would make a handler run
    // twice for one report.
    EXPECT_EQ(counts(), std::vector<size_t>(11, 1));
    // These two lines were logged during the start, so they are checked before the loop below
    // clears the log.
    EXPECT_TRUE(log().Contains("=======> _OnBillingSupported", LogLevel::Info));
    EXPECT_TRUE(log().Contains("=======> _MyQueryInventorySucceeded {owned: [], products: [vontelsrunnner_coin1 \"20,000 Coins\" $0.99"));

    struct Case {
        const char* name;
        std::function<void()> cause;
        const char* line;
    };
    // The order matters, because causes change the sandbox and do not restore it. Going offline
    // has to follow the successful restore, and withdrawing billing support comes last.
    const Case cases[] = {
        {"inventory failed", [&] { billing().GetBehaviour().inventorySucceeds = false; billing().QueryInventory({}); },
         "=======> _OnQueryInventoryFailedError refreshing inventory (querying owned items)."},
        {"consume failed", [&] { billing().ConsumeProduct(Purchase{"vontelsrunnner_coin1", "no such token"}); },
         "=======> _OnConsumePurchaseFailed"},
        {"restore succeeded", [&] { billing().RestoreTransactions(); }, "=======> _OnRestoreSucceeded"},
        {"transaction restored", [&] { on.transactionRestored.Invoke("vontelsrunnner_buck2"); },
         "=======> _OnTransactionRestoredvontelsrunnner_buck2"},
        {"restore failed", [&] { sdks.network->SetOnline(false); billing().RestoreTransactions(); }, "=======> _OnRestoreFailed"},
        {"billing not supported", [&] { billing().GetBehaviour().supported = false; billing().Initialize({}); },
         "=======> _OnBillingNotSupported Billing service unavailable on device."},
    };
    for (const Case& c : cases) {
        m_Log.Clear();
        c.cause();
        Settle();
        EXPECT_TRUE(log().Contains(c.line, LogLevel::Info)) << c.name;
    }
    // The flag is raised by hand, with no purchase running, to show that a failed restore lowers
    // it.
    purchases()._processingPayment = true;
    on.restoreFailed.Invoke("offline");
    EXPECT_FALSE(purchases()._processingPayment);

    // The component must drop all its subscriptions when its object goes, or the billing events,
    // which outlive it, would call into a destroyed component.
    engine().Destroy(purchases().Owner());
    Frames(1);
    EXPECT_EQ(counts(), std::vector<size_t>(11, 0));
}

TEST_F(InAppPurchaseTest, AProductOutsideTheTableCreditsNothingYetSavesHidesTheOverlayAndRefreshes) {
    // Overlay, counter text and unsaved coins are set to values the handler has to change, so each
    // of its effects shows by itself.
    manager().preLoader->SetActive(true);
    coinCounter->SetText("stale");
    PlayerData::instance()->coins = 12345;  // not saved yet
    m_Log.Clear();
    // The event is raised directly and no frame runs afterwards, so the handler must do all its
    // work within this call.
    billing().events.consumePurchaseSucceeded.Invoke(Purchase{"vontelsrunnner_gems", "token-1"});
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(SavedCoins(), 12345);
    EXPECT_EQ(SavedPremium(), 20);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(coinCounter->GetText(), "12345");
    // The token counts as credited although no balance changed, so the purchase is not held as
    // owed.
    EXPECT_TRUE(OwedPurchases(store()).IsCredited("token-1"));
}

TEST_F(InAppPurchaseTest, APackOutsideTheTableIsRefusedWithoutAnOverlay) {
    // The nearest indices on either side of the valid range 0 to 7, given straight to
    // PurchasePack() instead of through a button.
    for (int pack : {-1, 8}) {
        purchases().PurchasePack(pack);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(purchases()._processingPayment);
        EXPECT_TRUE(log().Contains(fmt::format("There is no pack {}", pack), LogLevel::Error));
    }
}

} // namespace
