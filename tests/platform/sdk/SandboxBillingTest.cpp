/*
 * Drives the sandbox store through purchases, consumption, restores and restarts, and checks what
 * the game hears and what the ledger keeps. The fixture turns store events into lines of a journal
 * and keeps copies of the purchases and inventories reported. Answers arrive some frames after a
 * call, so a test acts, calls Settle, and then reads the journal. Restart builds the engine again
 * over the same data folder, so that what is still known afterwards came from the ledger's file.
 */
#include "core/Engine.h"
#include "sdk/BillingService.h"
#include "sdk/sandbox/SandboxBilling.h"
#include "sdk/sandbox/SandboxNetwork.h"
#include "sdk/sandbox/SandboxSdks.h"
#include "settings/DataFile.h"
#include "support/EngineTest.h"

#include <set>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A key of the console's form: 392 Base64 characters and two line feeds.
std::string WellFormedKey() { return "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA" + std::string(348, 'Q') + "\n\n"; }

class SandboxBillingTest : public testing_support::EngineTest {
public:
    SandboxBillingTest() { Install(); }

    // A store as a new process finds it: its ledger from the data folder, the game's events recorded.
    void Install() {
        // Runs again after each restart: the new store has no listeners and no products until they
        // are added here, and billing has to point at it.
        sdks = SandboxSdks::Install(engine());
        billing = sdks.billing;
        billing->AddProduct({"coins.small", "20,000 Coins", "$0.99"});
        billing->AddProduct({"coins.big", "250,000 Coins", "$9.99"});
        BillingEvents& on = billing->events;
        on.billingSupported.AddListener([this] { journal.push_back("supported"); });
        on.billingNotSupported.AddListener([this](const std::string& text) { journal.push_back("not supported: " + text); });
        on.queryInventorySucceeded.AddListener([this](const Inventory& inventory) {
            // A copy, since tests look at it after the event is over.
            inventories.push_back(inventory);
            journal.push_back("inventory");
        });
        on.queryInventoryFailed.AddListener([this](const std::string& text) { journal.push_back("inventory failed: " + text); });
        on.purchaseSucceeded.AddListener([this](const Purchase& purchase) {
            purchases.push_back(purchase);
            journal.push_back("bought " + purchase.productId);
        });
        on.purchaseFailed.AddListener([this](int code, const std::string& text) {
            journal.push_back("purchase failed " + std::to_string(code) + ": " + text);
        });
        on.consumePurchaseSucceeded.AddListener([this](const Purchase& purchase) { journal.push_back("consumed " + purchase.productId); });
        on.consumePurchaseFailed.AddListener([this](const std::string& text) { journal.push_back("consume failed: " + text); });
        on.transactionRestored.AddListener([this](const std::string& id) { journal.push_back("restored " + id); });
        on.restoreSucceeded.AddListener([this] { journal.push_back("restore succeeded"); });
        on.restoreFailed.AddListener([this](const std::string& text) { journal.push_back("restore failed: " + text); });
    }

    void Open(bool mapped = true, std::string key = WellFormedKey()) {
        if (mapped) {
            billing->MapProductId("game_coin1", SandboxBilling::k_StoreName, "coins.small");
            billing->MapProductId("game_coin4", SandboxBilling::k_StoreName, "coins.big");
            // A mapping for another store, made last. It must not replace the sandbox's own:
            // game_coin1 still sells as "20,000 Coins", which is the title of coins.small.
            billing->MapProductId("game_coin1", "com.apple.appstore", "game_coin1");
        }
        BillingOptions options;
        // Without this the store could ask for the inventory by itself and add lines that the
        // tests comparing the whole journal don't expect.
        options.checkInventory = false;
        options.storeSearch = StoreSearch::InstallerThenBestFit;
        options.storeKeys[SandboxBilling::k_StoreName] = std::move(key);
        billing->Initialize(options);
        Settle();
    }
    // Frames enough for every chain of answers asked for so far.
    void Settle() { Frames(8 * billing->GetBehaviour().latencyFrames + 2); }
    // Buys and settles; the new purchase, or none.
    std::optional<Purchase> Buy(const std::string& productId) {
        // Success is seen by the list having grown, so a failure gives none and leaves its reason
        // in the journal. When events are delivered twice, the list grows by two and the last is
        // returned.
        size_t before = purchases.size();
        billing->PurchaseProduct(productId, "");
        Settle();
        if (purchases.size() == before) return std::nullopt;
        return purchases.back();
    }
    // A new process on the same data folder.
    void Restart() {
        // The records are emptied because they tell what the earlier process heard; Install then
        // sets billing and the listeners anew.
        EngineTest::Restart();
        journal.clear();
        purchases.clear();
        inventories.clear();
        Install();
    }

    // Holds the other sandbox systems as well; the offline case reaches the network through it.
    SandboxSdks sdks;
    SandboxBilling* billing = nullptr;
    std::vector<Purchase> purchases;
    std::vector<Inventory> inventories;
};

TEST_F(SandboxBillingTest, AKeyHasTheFormOfTheStoreConsolesBase64Text) {
    // The whole key is 394 characters long: 392 of Base64 and two line feeds. The cases about
    // padding and foreign characters keep that length, so they are refused for their content and
    // not for their size. For example, 389 characters, three padding signs and two line feeds also
    // make 394.
    std::string key = WellFormedKey();
    struct Case {
        const char* name;
        std::string key;
        bool wellFormed;
    };
    const Case cases[] = {
        {"392 characters and two line feeds", key, true},
        {"padded at the end", key.substr(0, 390) + "==\n\n", true},
        {"without its line feeds", key.substr(0, 392), false},
        {"one line feed", key.substr(0, 393), false},
        {"one character short", key.substr(1), false},
        {"padding inside", key.substr(0, 100) + "=" + key.substr(101), false},
        {"three padding characters", key.substr(0, 389) + "===\n\n", false},
        {"a character outside Base64", key.substr(0, 10) + "-" + key.substr(11), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BillingService::IsWellFormedPublicKey(c.key), c.wellFormed) << c.name;
}

TEST_F(SandboxBillingTest, SettingUpAnswersSupportedOnlyForAWellFormedKeyOfItsStore) {
    struct Case {
        const char* name;
        bool supported;
        bool verify;
        std::string key;
        // The beginning of the expected journal line; the text may go on after it.
        const char* answer;
    };
    const Case cases[] = {
        {"a well-formed key", true, true, WellFormedKey(), "supported"},
        {"a malformed key", true, true, "not a key", "not supported: Purchases can't be verified: the key for com.google.play"},
        {"no verification asked", true, false, "not a key", "supported"},
        {"a device without billing", false, true, WellFormedKey(), "not supported: Billing service unavailable on device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The same store is set up again for each case, so the behaviour and the options are set
        // every time. The malformed key comes after a good one, which shows that a store once
        // ready stops being so when a later set-up fails.
        billing->GetBehaviour().supported = c.supported;
        BillingOptions options;
        options.verifyPurchases = c.verify;
        options.checkInventory = false;
        options.storeKeys[SandboxBilling::k_StoreName] = c.key;
        billing->Initialize(options);
        EXPECT_TRUE(journal.empty());  // answers come later
        Settle();
        ASSERT_EQ(journal.size(), 1u);
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the line begins with the answer.
        EXPECT_EQ(journal[0].rfind(c.answer, 0), 0u) << journal[0];
        // Made a string so that the texts are compared and not their addresses.
        EXPECT_EQ(billing->GetView().ready, std::string(c.answer) == "supported");
    }
}

TEST_F(SandboxBillingTest, APurchaseStaysOwnedUnderItsOwnTokenUntilConsumedAcrossRestarts) {
    Open();
    std::optional<Purchase> first = Buy("game_coin1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->productId, "game_coin1");
    EXPECT_EQ(first->storeName, "com.google.play");
    EXPECT_FALSE(first->token.empty());
    EXPECT_TRUE(fs::exists(m_Data.Path() / "sandbox" / "billing.json"));

    // The purchase was never consumed, so the new process has to find it owned, with the token it
    // had before.
    Restart();
    Open();
    // Three ids are asked for and two products come back: the unknown one is left out without
    // failing the query. The others keep the order asked, so game_coin4 is at index 1.
    billing->QueryInventory({"game_coin1", "game_coin4", "unknown"});
    Settle();
    ASSERT_EQ(inventories.size(), 1u);
    ASSERT_EQ(inventories[0].purchases.size(), 1u);
    EXPECT_EQ(inventories[0].purchases[0].token, first->token);
    ASSERT_EQ(inventories[0].products.size(), 2u);
    EXPECT_EQ(inventories[0].products[1].title, "250,000 Coins");
    EXPECT_EQ(inventories[0].products[1].price, "$9.99");
    EXPECT_NE(inventories[0].ToText().find(first->token), std::string::npos);

    billing->ConsumeProduct(*first);
    Settle();
    EXPECT_EQ(journal.back(), "consumed game_coin1");
    // A second restart shows that the consumption was written to the file too. The purchase leaves
    // the owned ones but stays in the history, marked as consumed.
    Restart();
    Open();
    EXPECT_TRUE(billing->Ledger().Owned().empty());
    ASSERT_EQ(billing->Ledger().History().size(), 1u);
    EXPECT_TRUE(billing->Ledger().History()[0].consumed);

    // The same pack again: a purchase of its own.
    std::optional<Purchase> second = Buy("game_coin1");
    ASSERT_TRUE(second);
    EXPECT_NE(second->token, first->token);
    EXPECT_NE(second->orderId, first->orderId);
}

TEST_F(SandboxBillingTest, EveryTokenIsUniqueOverManyPurchasesAndRestarts) {
    // Kept outside the loop, so tokens are compared across processes. A count that began again
    // with each process would repeat here.
    std::set<std::string> tokens;
    for (int process = 0; process < 3; ++process) {
        Restart();
        Open();
        for (int i = 0; i < 20; ++i) {
            std::optional<Purchase> bought = Buy(i % 2 ? "game_coin1" : "game_coin4");
            ASSERT_TRUE(bought);
            // insert gives false in second when the token was seen before, and the message names
            // that token.
            EXPECT_TRUE(tokens.insert(bought->token).second) << bought->token;
            // Needed before the same product comes round again, as the store refuses to sell what
            // is still owned. Three processes of 20 purchases make the 60 tokens checked at the
            // end.
            billing->ConsumeProduct(*bought);
            Settle();
        }
    }
    EXPECT_EQ(tokens.size(), 60u);
}

TEST_F(SandboxBillingTest, APurchaseThatCannotBeginFailsLaterWithTheStoresCode) {
    struct Case {
        const char* name;
        // Brings the store into the state in which the purchase can't succeed. It gets the fixture
        // as an argument, because the table is built before the restart that each case begins
        // with.
        std::function<void(SandboxBillingTest&)> arrange;
        const char* product;
        const char* failure;
    };
    const Case cases[] = {
        {"before billing is set up", [](SandboxBillingTest&) {}, "game_coin1", "purchase failed 3: Billing is not set up"},
        {"offline", [](SandboxBillingTest& t) { t.Open(); t.sdks.network->SetOnline(false); }, "game_coin1",
         "purchase failed 2: The store can't be reached"},
        {"an id with no product of this store", [](SandboxBillingTest& t) { t.Open(); }, "game_coin2",
         "purchase failed 5: No product id of com.google.play is mapped for game_coin2"},
        {"a mapped id the store does not sell",
         [](SandboxBillingTest& t) {
             // The id is mapped, but coins.gone was never added as a product. That gives code 4,
             // while an id with no mapping gives code 5.
             t.billing->MapProductId("game_coin3", SandboxBilling::k_StoreName, "coins.gone");
             t.Open();
         },
         "game_coin3", "purchase failed 4: Item unavailable"},
        {"a product still owned",
         [](SandboxBillingTest& t) {
             t.Open();
             // Left unconsumed on purpose, so the next purchase of the same product meets it.
             t.Buy("game_coin1");
         },
         "game_coin1", "purchase failed 7: Item already owned"},
        {"another purchase in progress",
         [](SandboxBillingTest& t) {
             t.Open();
             // With no automatic answer the first purchase stays at its confirmation. It reports
             // nothing, so the one journal line belongs to the second purchase.
             t.billing->GetBehaviour().autoAnswer = false;
             t.billing->PurchaseProduct("game_coin4", "");
         },
         "game_coin1", "purchase failed 6: Another purchase is in progress"},
        {"a cancel on the panel",
         [](SandboxBillingTest& t) {
             t.Open();
             t.billing->GetBehaviour().purchase = SandboxBilling::PurchaseOutcome::Cancel;
         },
         "game_coin1", "purchase failed 1: User canceled."},
        {"a declined payment",
         [](SandboxBillingTest& t) {
             t.Open();
             t.billing->GetBehaviour().purchase = SandboxBilling::PurchaseOutcome::Fail;
             // The code set here is passed on to the game as it is. It equals the one for billing
             // that is not set up, so the text is what tells the two apart.
             t.billing->GetBehaviour().failCode = 3;
         },
         "game_coin1", "purchase failed 3: The store declined the payment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before the restart, because the store takes its ledger from this folder as it is
        // installed. Otherwise a purchase left by an earlier case would still be owned.
        fs::remove_all(m_Data.Path() / "sandbox");
        Restart();
        c.arrange(*this);
        // Counted after arranging, since one case owns a product by then. The failed purchase must
        // leave the number as it was.
        size_t owned = billing->Ledger().Owned().size();
        journal.clear();
        billing->PurchaseProduct(c.product, "");
        Settle();
        // Exactly one line: the failure is reported once, and nothing else is reported with it.
        ASSERT_EQ(journal.size(), 1u) << testing::PrintToString(journal);
        EXPECT_EQ(journal[0].rfind(c.failure, 0), 0u) << journal[0];
        EXPECT_EQ(billing->Ledger().Owned().size(), owned);
    }
}

TEST_F(SandboxBillingTest, AFailedConsumptionLeavesThePurchaseOwnedAndASecondConsumptionIsRefused) {
    Open();
    std::optional<Purchase> bought = Buy("game_coin4");
    ASSERT_TRUE(bought);
    billing->GetBehaviour().consumeSucceeds = false;
    billing->ConsumeProduct(*bought);
    Settle();
    EXPECT_EQ(journal.back(), "consume failed: Error consuming game_coin4: the store did not answer");
    // Still owned by its token, so the game can try again with the same purchase.
    EXPECT_TRUE(billing->Ledger().Owns(bought->token));

    billing->GetBehaviour().consumeSucceeds = true;
    // There is no Settle between the two calls, so the second comes while the first is still
    // unanswered.
    billing->ConsumeProduct(*bought);
    billing->ConsumeProduct(*bought);
    Settle();
    // The second is refused at once, before the first is reported.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"consume failed: Item not owned: " + bought->token, "consumed game_coin4"}));
}

TEST_F(SandboxBillingTest, EventsDeliveredTwiceReportOnePurchaseOfTheStoreTwice) {
    Open();
    // Set after Open, which is why "supported" stands once in the journal while the later events
    // stand twice.
    billing->GetBehaviour().twice = true;
    std::optional<Purchase> bought = Buy("game_coin1");
    ASSERT_TRUE(bought);
    billing->ConsumeProduct(*bought);
    Settle();
    EXPECT_EQ(journal, (std::vector<std::string>{"supported", "bought game_coin1", "bought game_coin1", "consumed game_coin1",
                                                 "consumed game_coin1"}));
    ASSERT_EQ(purchases.size(), 2u);
    // The token is what lets a game see that both events are about one purchase and give the coins
    // once. The ledger holds a single entry.
    EXPECT_EQ(purchases[0].token, purchases[1].token);
    EXPECT_EQ(billing->Ledger().History().size(), 1u);
}

TEST_F(SandboxBillingTest, TheAppDiesOnceAtTheScriptedStepWithTheLedgerAsItStandsThere) {
    struct Case {
        SandboxBilling::DeathPoint point;
        // Whether the ledger still owns the purchase at the moment of death. With heard it shows
        // the gap between store and game: at Purchase it is owned but the game has not been told,
        // and at Consume it is gone but the game has not heard that it was consumed.
        bool ownedAtDeath;
        std::vector<std::string> heard;
    };
    using D = SandboxBilling::DeathPoint;
    const Case cases[] = {
        {D::Purchase, true, {}},
        {D::PurchaseTold, true, {"bought game_coin1"}},
        {D::Consume, false, {"bought game_coin1"}},
        {D::ConsumeTold, false, {"bought game_coin1", "consumed game_coin1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        fs::remove_all(m_Data.Path() / "sandbox");
        Restart();
        Open();
        journal.clear();
        // A list and not a flag, so that its size also tells how often the app died.
        std::vector<bool> ownedAtDeath;
        // Stands in for the end of the process: the test goes on and can read the ledger as it was
        // at that step.
        billing->SetDeath([&](D point) {
            EXPECT_EQ(point, c.point);
            ownedAtDeath.push_back(!billing->Ledger().Owned().empty());
        });
        billing->GetBehaviour().die = c.point;
        // Consumes as soon as the purchase is told, so that one PurchaseProduct call leads through
        // all four steps in order. The restart above gives a new store, so these listeners don't
        // pile up from case to case.
        billing->events.purchaseSucceeded.AddListener([this](const Purchase& purchase) { billing->ConsumeProduct(purchase); });
        billing->PurchaseProduct("game_coin1", "");
        Settle();
        ASSERT_EQ(ownedAtDeath.size(), 1u);
        EXPECT_EQ(ownedAtDeath[0], c.ownedAtDeath);
        EXPECT_EQ(journal, c.heard);
        // The script is used up by the first death, so it can't strike a second time.
        EXPECT_EQ(billing->GetBehaviour().die, D::Never);
        // Dead: nothing more is answered.
        billing->QueryInventory({});
        Settle();
        EXPECT_EQ(journal, c.heard);
    }
}

TEST_F(SandboxBillingTest, APurchaseWaitsOnItsConfirmationForThePlayersAnswer) {
    // Set before the first purchase, so that nothing answers the confirmation but the test.
    billing->GetBehaviour().autoAnswer = false;
    Open();
    struct Case {
        const char* product;
        const char* title;
        const char* price;
        bool buy;
        const char* outcome;
    };
    const Case cases[] = {
        {"game_coin4", "250,000 Coins", "$9.99", false, "purchase failed 1: User canceled."},
        {"game_coin1", "20,000 Coins", "$0.99", true, "bought game_coin1"},
    };
    for (const Case& c : cases) {
        billing->PurchaseProduct(c.product, "");
        Settle();  // nobody answers: it waits for the player
        SandboxBilling::View view = billing->GetView();
        EXPECT_TRUE(view.confirmationShowing);
        // The view names the game's id, while title and price come from the store product it is
        // mapped to.
        EXPECT_EQ(view.confirming, c.product);
        EXPECT_EQ(view.title, c.title);
        EXPECT_EQ(view.price, c.price);
        billing->AnswerConfirmation(c.buy);
        // The confirmation closes at once, but the outcome is reported some frames later, hence
        // the Settle that follows.
        EXPECT_FALSE(billing->GetView().confirmationShowing);
        Settle();
        EXPECT_EQ(journal.back(), c.outcome);
    }
    billing->AnswerConfirmation(true);  // with nothing to confirm
    Settle();
    EXPECT_EQ(journal.back(), "bought game_coin1");
    // The last journal line would read the same after a second purchase, so the history is
    // counted. It also shows that the canceled purchase left no entry.
    EXPECT_EQ(billing->Ledger().History().size(), 1u);
}

TEST_F(SandboxBillingTest, RestoringReportsWhatIsStillOwned) {
    // Called before Open: the products are there, but billing has not been set up.
    billing->RestoreTransactions();
    Settle();
    EXPECT_EQ(journal.back(), "restore failed: Billing is not set up");
    Open();
    Buy("game_coin4");
    billing->RestoreTransactions();
    Settle();
    // The owned purchase is reported first and the success closes the restore.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 2, journal.end()),
              (std::vector<std::string>{"restored game_coin4", "restore succeeded"}));
}

TEST_F(SandboxBillingTest, ADamagedLedgerIsKeptAsideAndTheStoreStartsAgain) {
    std::string error;
    // JSON cut off before its closing brace, put where the store looks for its ledger. The store
    // already running has no part in this; the one installed by the restart reads it.
    ASSERT_TRUE(DataFile::Write(m_Data.Path() / "sandbox" / "billing.json", "{\"purchases\": 7", error)) << error;
    Restart();
    EXPECT_TRUE(log().Contains("the store's record", LogLevel::Error));
    EXPECT_TRUE(fs::exists(m_Data.Path() / "sandbox" / "billing.json.damaged"));
    Open();
    // The damaged file was moved aside and not merely ignored, so the store can sell again with a
    // new ledger.
    EXPECT_TRUE(Buy("game_coin1"));
}

} // namespace
