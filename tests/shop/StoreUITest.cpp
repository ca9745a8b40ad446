/*
 * Checks the store screen from outside: the dashboard opens it on a page, "next" and "prev" switch
 * pages, and closing it advances the interstitial counter. The fixture's helpers read back the
 * title and which page objects are active, so a switch is judged by what the screen shows as well
 * as by currentPage. Within a test the steps build on each other, each starting from the page that
 * the one before left open.
 */
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/GS.h"
#include "shop/StoreUI.h"
#include "support/StoreTest.h"

using namespace platform;

namespace {

class StoreUITest : public testing_support::StoreTest {
protected:
    StoreUITest() { Start(); }

    SceneObject& Page(const char* name) { return *engine().Find(std::string("Store Canvas/Store/Card/Pages/") + name); }
    std::string Title() { return storeUI().cuurrentTitle->GetText(); }
    // The page shown: "Coin Packs", "Bucks Packs", or what else is active.
    std::string Shown() {
        // Compares the pages' own active flags, so exactly one must be on; "both or none" matches
        // no expected page name and fails the comparison.
        bool coins = Page("Coin Packs").IsActiveSelf();
        bool bucks = Page("Bucks Packs").IsActiveSelf();
        return coins && !bucks ? "Coin Packs" : bucks && !coins ? "Bucks Packs" : "both or none";
    }
};

TEST_F(StoreUITest, TheStoreWakesHiddenAndTheDashboardOpensItOnAPage) {
    EXPECT_FALSE(storeUI().IsShown());
    EXPECT_EQ(Title(), "Coins");
    std::string reason;
    // The hidden store still has its buttons. The press must be refused because an object above
    // the button is scaled to nothing.
    EXPECT_FALSE(engine().Find("Store Canvas/Store/Card/Pages/Coin Packs/Pack 0")->GetComponent<Button>()->Press(&reason));
    EXPECT_EQ(reason, "Store Canvas/Store is scaled to nothing");

    dashboard().GoToStore(1);
    EXPECT_TRUE(storeUI().IsShown());
    EXPECT_EQ(storeUI().currentPage, 1);
    EXPECT_EQ(Title(), "Bucks");
    EXPECT_EQ(Shown(), "Bucks Packs");

    // A page the store does not have changes nothing.
    dashboard().GoToStore(2);
    EXPECT_TRUE(log().Contains("The store has no page 2", LogLevel::Error));
    EXPECT_EQ(storeUI().currentPage, 1);
    EXPECT_EQ(Shown(), "Bucks Packs");
}

TEST_F(StoreUITest, NextAndPrevCycleThePagesAndOtherPagesKeepTheShownOne) {
    dashboard().GoToStore(0);
    struct Case {
        const char* action;
        int page;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"next", 1, "Bucks", "Bucks Packs"},
        {"next", 0, "Coins", "Coin Packs"},  // "next" on "Bucks" goes back to "Coins"
        {"prev", 1, "Bucks", "Bucks Packs"},  // "prev" on the first page goes to the last
        {"prev", 0, "Coins", "Coin Packs"},
        {"sideways", 0, "Coins", "Coin Packs"},
        {"", 0, "Coins", "Coin Packs"},
    };
    // Order matters: the rows run on one store, so the page goes 0, 1, 0, 1, 0 and the last two
    // rows must leave it at 0.
    for (const Case& c : cases) {
        storeUI().OnItemSwitchBtn(c.action);
        EXPECT_EQ(storeUI().currentPage, c.page) << c.action;
        EXPECT_EQ(Title(), c.title) << c.action;
        EXPECT_EQ(Shown(), c.shown) << c.action;
    }
    PressStore("next");
    EXPECT_EQ(Shown(), "Bucks Packs");
    for (int index : {2, -1, 7}) {
        storeUI().OpenLists(index);
        EXPECT_EQ(Shown(), "Bucks Packs") << index;
    }
    // Shows that OpenLists does switch pages, so the three ignored indexes above were refused for
    // their value.
    storeUI().OpenLists(0);
    EXPECT_EQ(Shown(), "Coin Packs");
}

TEST_F(StoreUITest, ClosingHidesTheStoreAndAlwaysAsksForTheCountedInterstitial) {
    // With a target of 3, closings 1 and 2 must show no interstitial and closing 3 must show one.
    // close % 2 opens pages 1, 0 and 1, so the count is seen to run on across both pages.
    services->targetCounter = 3;
    for (int close = 1; close <= 3; ++close) {
        dashboard().GoToStore(close % 2);
        PressStore("Close");
        EXPECT_FALSE(storeUI().IsShown());
        EXPECT_EQ(services->Counter, close);
        Answer();
        EXPECT_EQ(sdks.ads->GetView().interstitialShowing, close == 3) << close;
    }
}

} // namespace
