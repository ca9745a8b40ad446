/*
 * Plays the shop through the script interface, once with button presses and once with the
 * keyboard, and checks the page, the saved prefs and the scene afterwards. Each script waits out
 * the splash, asks the menu for the shop and waits for it to load before touching it. A frame
 * follows each press or key so that the game handles it before the next command.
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

// From the menu into the shop, which loads 0.5 to 1 s after the request.
constexpr const char* k_ToTheShop = "seconds 3\ndashboard GoToStore\nseconds 1.2\n";
// The path holds a space, so the scripts put it in quotes together with the button name added to
// it.
constexpr const char* k_Fox = "Shop/Pages/Characters/Rows/Rusty Fox";

// Returns an empty string when the row has no Buy child or the caption has no text, so a
// comparison with "Owned" then fails with a readable message.
std::string Caption(const ordered_json& tree) {
    // The buy button's first child carries its caption.
    for (const auto& child : tree["children"]) {
        if (child["name"] != "Buy") continue;
        return child["children"][0]["components"]["Text"].value("text", "");
    }
    return "";
}

// Going to the next page and back makes the characters page show its rows anew, so the caption
// cannot be left over from the press. A new game holds 20000 coins and 20 premium; 15000 and 5
// remain, so the fox cost 5000 coins and 15 premium.
TEST(ShopScriptTest, ABoughtCharacterIsOwnedOnReopeningItsPageAndAfterARestart) {
    testing_support::TempDirectory data;
    std::string script = std::string(k_ToTheShop) + "press \"Shop/Header/next\"\nframes 1\n" + "press \"" + k_Fox +
                         "/Buy\"\nframes 1\n" + "press \"Shop/Header/next\"\nframes 1\npress \"Shop/Header/prev\"\nframes 1\n" +
                         "tree \"" + k_Fox + "\"\npress \"Shop/Header/Close\"\nframes 1\nstatus\nprefs\nquit\n";
    auto run = RunnerProcess::RunScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Answers answers(run);
    EXPECT_EQ(answers.text.find("\"ok\":false"), std::string::npos) << answers.text;
    EXPECT_EQ(Caption(answers["tree"]), "Owned") << answers.text;
    EXPECT_EQ(answers["prefs"]["characters"]["value"], "Tiny Cat,Rusty Fox");
    EXPECT_EQ(answers["prefs"]["coins"]["value"], "15000");
    EXPECT_EQ(answers["prefs"]["premium"]["value"], "5");
    EXPECT_EQ(answers["status"]["scene"], ordered_json::array({"Dashboard"}));

    // The same directory is used without buying anything, so "Owned" can only come from what the
    // first run saved.
    std::string again = std::string(k_ToTheShop) + "press \"Shop/Header/next\"\nframes 1\ntree \"" + k_Fox + "\"\nquit\n";
    auto restarted = RunnerProcess::RunScript(data.Path(), again);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.errors;
    Answers after(restarted);
    EXPECT_EQ(Caption(after["tree"]), "Owned") << after.text;
}

// Down and Enter act on the items page, which is the one the shop opens with. The script asks for
// status twice, and the scene expected below is the one after Escape.
TEST(ShopScriptTest, EscapeClosesTheShopAndTheKeysWalkItsRows) {
    testing_support::TempDirectory data;
    std::string script = std::string(k_ToTheShop) + "key Down\nframes 1\nkey Enter\nframes 1\nstatus\ntree \"Shop/Pages/Items/Rows/Magnet\"\n" +
                         "key Escape\nframes 2\nstatus\nprefs\nquit\n";
    auto run = RunnerProcess::RunScript(data.Path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    Answers answers(run);
    EXPECT_EQ(answers["status"]["scene"], ordered_json::array({"Dashboard"})) << answers.text;
    // The first row, the magnet, was bought with the keyboard.
    EXPECT_EQ(answers["prefs"]["consumables"]["value"], 1) << answers.text;
    EXPECT_EQ(answers["prefs"]["consumablesKey0"]["value"], 1);
    // 20000 coins at the start less 750 for one magnet.
    EXPECT_EQ(answers["prefs"]["coins"]["value"], "19250");
}

} // namespace
