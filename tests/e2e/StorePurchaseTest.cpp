/*
 * Buys currency packs through the real store screen against the sandbox billing, and checks
 * toasts, balances and what is left unfinished. The path runs from the menu to the store, a pack,
 * the billing answer and then the credited and saved balance. The tests cover an automatic answer,
 * an answer given by the player, and a process that dies halfway and is started again on the same
 * data.
 */
#include "support/RunnerProcess.h"
#include "support/ScriptAnswers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using testing_support::RunnerProcess;

namespace {

using Answers = testing_support::ScriptAnswers;

// Past the splash (up to 2.5 s) into the main menu, billing set up.
constexpr const char* k_ToTheMenu = "seconds 3\n";
// Opens a quote that it does not close; each use adds the rest of the path and the closing quote.
constexpr const char* k_Store = "\"Store Canvas/Store/Card/";

// Here billing answers by itself, so no panel is pressed. One step to the next page leads to page
// 1, where Pack 7 adds 500 to the starting 20 premium, giving 520, while the coins stay at 20000.
TEST(StorePurchaseTest, FromTheMenuThroughTheStoresBucksPageAPackIsBoughtToldAndSaved) {
    testing_support::TempDirectory data;
    std::string script = std::string(k_ToTheMenu) + "dashboard GoToStore 0\n" + "press " + k_Store + "next\"\n" +
                         "press " + k_Store + "Pages/Bucks Packs/Pack 7\"\n" + "seconds 1\nstatus\nprefs\nlog\nquit\n";
    auto run = RunnerProcess::RunScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Answers answers(run);
    EXPECT_EQ(answers["status"]["toasts"], ordered_json::array({"Your purchase was successful.", "500 Bucks added to account."}))
        << answers.text;
    EXPECT_EQ(answers["status"]["store"]["page"], 1);
    EXPECT_EQ(answers["status"]["billing"]["sold"], 1);
    // An empty list means the pack was credited and nothing is left to make good at a later start.
    EXPECT_EQ(answers["status"]["owedPurchases"], ordered_json::array());
    EXPECT_EQ(answers["prefs"]["premium"]["value"], "520");
    EXPECT_EQ(answers["prefs"]["coins"]["value"], "20000");
    EXPECT_TRUE(answers.Logged("=======> _OnBillingSupported")) << answers.text;
}

// With the automatic answer off, a purchase waits until a button on the panel is pressed. The
// first pack is cancelled and the second bought, so the coins rise once, from 20000 to 120000. The
// two frames after each pack let the panel open before it is pressed.
TEST(StorePurchaseTest, ThePlayerAnswersTheConfirmationPanelInTheSandboxOverlay) {
    testing_support::TempDirectory data;
    std::string script = std::string(k_ToTheMenu) + "sdk billing.autoAnswer no\ndashboard GoToStore 0\n" +
                         "press " + k_Store + "Pages/Coin Packs/Pack 0\"\nframes 2\nstatus\n" +
                         "press \"Sandbox Overlay/Purchase/Cancel\"\nseconds 1\n" +
                         "press " + k_Store + "Pages/Coin Packs/Pack 2\"\nframes 2\n" +
                         "press \"Sandbox Overlay/Purchase/Buy\"\nseconds 1\nstatus\nprefs\nquit\n";
    auto run = RunnerProcess::RunScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Answers answers(run);
    // The toasts cover the whole session in order, so the cancelled purchase must come first and
    // must not be followed by a credit message.
    EXPECT_EQ(answers["status"]["toasts"], ordered_json::array({"Your purchase was fail.", "Your purchase was successful.",
                                                                "100,000 Coins added to account."}))
        << answers.text;
    EXPECT_EQ(answers["prefs"]["coins"]["value"], "120000");
    // Every press was answered: none refused.
    EXPECT_EQ(answers.text.find("\"ok\":false"), std::string::npos) << answers.text;
}

// The hardest moment for a purchase: the store has used up the pack, but the player has no coins
// yet. The second run buys nothing, so its single toast and the 270000 coins, 20000 plus 250000,
// show that the debt was paid once.
TEST(StorePurchaseTest, AGameKilledAfterTheStoreConsumedAPackCreditsItAtTheNextStart) {
    testing_support::TempDirectory data;
    std::string script = std::string(k_ToTheMenu) + "sdk billing.die consume\ndashboard GoToStore 0\n" + "press " +
                         k_Store + "Pages/Coin Packs/Pack 3\"\nseconds 1\nquit\n";
    auto killed = RunnerProcess::RunScript(data.Path(), script);
    // A normal quit gives 0, so -1 shows that the process really died; the message checked next
    // shows that it died at the scripted step.
    EXPECT_EQ(killed.exitCode, -1) << "the game was not killed: " << killed.errors;
    EXPECT_NE(killed.errors.find("the application dies here, as scripted (consume)"), std::string::npos) << killed.errors;

    auto next = RunnerProcess::RunScript(data.Path(), std::string(k_ToTheMenu) + "status\nprefs\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    Answers answers(next);
    EXPECT_EQ(answers["status"]["toasts"], ordered_json::array({"250,000 Coins added to account."})) << answers.text;
    EXPECT_EQ(answers["prefs"]["coins"]["value"], "270000");
    // The store no longer lists the pack as owned, so the credit cannot come from asking the store
    // again.
    EXPECT_EQ(answers["status"]["billing"]["owned"], ordered_json::array());
    EXPECT_EQ(answers["status"]["owedPurchases"], ordered_json::array());
}

} // namespace
