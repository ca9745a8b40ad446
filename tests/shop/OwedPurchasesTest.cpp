/*
 * Checks that a purchase is credited exactly once even if the consumption fails, events repeat or
 * the app ends midway. The game writes the purchase's token to an owed list before asking for
 * consumption, and moves it to a credited list when the amount is added. The next start settles
 * what is still owed, and the credited list stops a token from counting twice. The tests interrupt
 * this path at different points, start the game again over the same data folder and compare the
 * save, the toasts and both lists.
 */
#include "character/PlayerData.h"
#include "flow/DashboardState.h"
#include "platform/core/Engine.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "shop/InAppPurchase.h"
#include "shop/OwedPurchases.h"
#include "support/StoreTest.h"

#include <algorithm>
#include <functional>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Death = SandboxBilling::DeathPoint;

// The coins a new save begins with. Together with pack 3 they make 270000, the balance each
// schedule must end on.
constexpr int64_t k_NewSaveCoins = 20000;
constexpr int64_t k_Pack3 = 250000;
constexpr const char* k_Pack3Toast = "250,000 Coins added to account.";

// The members are public because the schedules' lambdas reach them through an OwedPurchasesTest
// reference, which protected access would not allow.
class OwedPurchasesTest : public testing_support::StoreTest {
public:
    using StoreTest::engine;
    using StoreTest::Settle;
    SandboxBilling& billing() { return *sdks.billing; }
    // Builds a new ledger from the settings on each call, so it shows what has been stored and not
    // a component's own copy. It is not `billing().Ledger()`, which is the store's record of
    // purchases.
    OwedPurchases Ledger() { return OwedPurchases(store()); }
    size_t ToastCount(const std::string& text) {
        std::vector<std::string> toasts = Toasts();
        return static_cast<size_t>(std::count(toasts.begin(), toasts.end(), text));
    }
    void BuyPack3() {
        dashboard().GoToStore(0);
        PressStore("Pages/Coin Packs/Pack 3");
        Settle();
    }
};

TEST_F(OwedPurchasesTest, AnOwedPurchaseIsKeptUnderItsOwnKeysBeforeItsConsumptionIsAskedFor) {
    Start();
    // With the consumption failing, the purchase stays owed and can still be examined after
    // Settle().
    billing().GetBehaviour().consumeSucceeds = false;
    std::vector<std::string> ownedWhenAsked;
    // Added after Start(), so it runs behind the game's own listener. It opens the settings file
    // afresh, since the store in memory would show the token even if it had not been written yet.
    billing().events.purchaseSucceeded.AddListener([&](const Purchase& bought) {
        // Heard after the game's handler: the token is already on disk.
        SettingsStore reread(m_Data.Path() / "settings.json");
        OwedPurchases saved(reread);
        ownedWhenAsked.push_back(saved.IsOwed(bought.token) ? "owed on disk" : "not on disk");
    });
    BuyPack3();
    EXPECT_EQ(ownedWhenAsked, std::vector<std::string>{"owed on disk"});
    ASSERT_EQ(Ledger().owed().size(), 1u);
    EXPECT_EQ(Ledger().owed()[0].productId, "vontelsrunnner_coin4");
    // The store still owns the purchase under the same token, so both sides can be matched at a
    // later start.
    EXPECT_EQ(Ledger().owed()[0].token, billing().Ledger().Owned().at(0).token);
    EXPECT_TRUE(store().HasKey(OwedPurchases::k_OwedKey));
    // The credited list is written along with the owed one, even though nothing has been credited
    // yet.
    EXPECT_TRUE(store().HasKey(OwedPurchases::k_CreditedKey));
    EXPECT_EQ(SavedCoins(), k_NewSaveCoins);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Your purchase was successful."});
}

// Each schedule buys pack 3 once; whatever happens, it is credited exactly once by the time the game
// has started again with a store that works.
TEST_F(OwedPurchasesTest, EveryPurchaseIsCreditedExactlyOnceWhateverEndsOrRepeats) {
    struct Case {
        const char* name;
        std::function<void(OwedPurchasesTest&)> arrange;
        std::function<void(OwedPurchasesTest&)> after;  // before the game starts again
        bool creditedBeforeRestart;
    };
    // Sets where the app is to die and supplies a death handler that does nothing, so the test
    // process lives on. StartAgain() then plays the next launch.
    auto dieAt = [](Death point) {
        return [point](OwedPurchasesTest& t) {
            t.billing().GetBehaviour().die = point;
            t.billing().SetDeath([](Death) {});
        };
    };
    auto nothing = [](OwedPurchasesTest&) {};
    // The last column tells whether the coins are in the save before the restart. The two deaths
    // around the consumption differ in it: at Consume the store has already let go of the purchase
    // but the game has not heard, so only its owed entry can still bring the credit.
    const Case cases[] = {
        {"it works", nothing, nothing, true},
        {"the consumption fails", [](OwedPurchasesTest& t) { t.billing().GetBehaviour().consumeSucceeds = false; }, nothing, false},
        {"the consumption fails, then works when the app resumes",
         [](OwedPurchasesTest& t) { t.billing().GetBehaviour().consumeSucceeds = false; },
         [](OwedPurchasesTest& t) {
             t.billing().GetBehaviour().consumeSucceeds = true;
             t.engine().NotifyApplicationPaused(true);
             t.engine().NotifyApplicationPaused(false);
             t.Settle();
             EXPECT_EQ(PlayerData::instance()->coins, k_NewSaveCoins + k_Pack3);
         },
         true},
        {"every event comes twice", [](OwedPurchasesTest& t) { t.billing().GetBehaviour().twice = true; }, nothing, true},
        {"the app dies once the store has recorded the purchase", dieAt(Death::Purchase), nothing, false},
        {"the app dies once it has heard of the purchase", dieAt(Death::PurchaseTold), nothing, false},
        {"the app dies once the store has consumed the purchase", dieAt(Death::Consume), nothing, false},
        {"the app dies once it has heard of the consumption", dieAt(Death::ConsumeTold), nothing, true},
        {"a late inventory still lists the credited purchase",
         nothing,
         [](OwedPurchasesTest& t) {
             // An inventory that still lists a consumed purchase must not credit it again; its
             // token is already in the credited list.
             Inventory stale;
             stale.purchases = {t.billing().Ledger().History().back().purchase};
             t.billing().events.queryInventorySucceeded.Invoke(stale);
             t.Settle();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each schedule needs a save of its own. The folder is emptied before Restart(), so that
        // what starts next finds neither coins nor lists from the previous case.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Data.Path())) fs::remove_all(entry.path());
        Restart();
        // Cleared once per schedule and not between its launches, so the toast counts below cover
        // all of them together.
        m_Log.Clear();
        Start();
        c.arrange(*this);
        BuyPack3();
        ASSERT_EQ(billing().Ledger().History().size(), 1u);
        c.after(*this);
        // 270000 if the credit has already come, otherwise still 20000.
        EXPECT_EQ(SavedCoins(), k_NewSaveCoins + (c.creditedBeforeRestart ? k_Pack3 : 0));

        StartAgain();
        EXPECT_EQ(SavedCoins(), k_NewSaveCoins + k_Pack3);
        EXPECT_EQ(PlayerData::instance()->coins, k_NewSaveCoins + k_Pack3);
        // The main menu shows the balance with the credit, however it came.
        EXPECT_EQ(coinCounter->GetText(), std::to_string(k_NewSaveCoins + k_Pack3));
        EXPECT_EQ(ToastCount(k_Pack3Toast), 1u);
        EXPECT_TRUE(Ledger().owed().empty());
        EXPECT_TRUE(billing().Ledger().Owned().empty());
        // The history keeps consumed purchases, so the token can be read there although nothing is
        // owned any more.
        EXPECT_TRUE(Ledger().IsCredited(billing().Ledger().History()[0].purchase.token));
        // And it stays settled however often the game starts.
        StartAgain();
        EXPECT_EQ(SavedCoins(), k_NewSaveCoins + k_Pack3);
        EXPECT_EQ(ToastCount(k_Pack3Toast), 1u);
    }
}

TEST_F(OwedPurchasesTest, ListsThatCannotBeReadCountAsEmptyAndAreReported) {
    // Of the three entries only the first is usable: the second is no object and the third has an
    // empty token. Bad entries are dropped without losing the good one.
    store().SetString(OwedPurchases::k_OwedKey, "[{\"token\": \"a\", \"product\": \"vontelsrunnner_coin1\"}, 7, {\"token\": \"\"}]");
    store().SetString(OwedPurchases::k_CreditedKey, "not json");
    OwedPurchases read(store());
    ASSERT_EQ(read.owed().size(), 1u);
    EXPECT_EQ(read.owed()[0].token, "a");
    EXPECT_TRUE(log().Contains("The saved \"creditedPurchases\" is not a list of purchases", LogLevel::Error));
    EXPECT_FALSE(read.IsCredited("a"));

    OwedPurchases ledger(store());
    EXPECT_FALSE(ledger.Owe(Purchase{"vontelsrunnner_coin1", "a"}));  // owed already
    EXPECT_TRUE(ledger.Owe(Purchase{"vontelsrunnner_coin2", "b"}));
    EXPECT_FALSE(ledger.Owe(Purchase{"vontelsrunnner_coin2", ""}));  // no token, nothing to settle by
    // Crediting moves "a" from the owed list to the credited one, so a second attempt returns
    // false and it cannot be owed again. After Write() the lists hold "b" as owed and "a" as
    // credited.
    EXPECT_TRUE(ledger.Credit("a"));
    EXPECT_FALSE(ledger.Credit("a"));
    EXPECT_FALSE(ledger.Owe(Purchase{"vontelsrunnner_coin1", "a"}));  // credited already
    ledger.Write();
    OwedPurchases reread(store());
    ASSERT_EQ(reread.owed().size(), 1u);
    EXPECT_EQ(reread.owed()[0].productId, "vontelsrunnner_coin2");
    EXPECT_TRUE(reread.IsCredited("a"));
}

} // namespace
