/*
 * Plays scripted walks through the game's menus and checks that what a run earned is still there
 * at the next start. Each case launches the game twice on one data folder: the first launch plays
 * the walk, the second only prints its status and preferences. The first launch's answers supply
 * the expected score, coins and premium, so nothing here depends on how well the run went.
 */
#include "support/RunnerProcess.h"
#include "support/ScriptAnswers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using testing_support::RunnerProcess;
using testing_support::ScriptAnswers;

// A file that can't be opened gives an empty string rather than an error, so the caller must check
// for one.
std::string Script(const char* name) {
    std::ifstream file(std::string(VR_SOURCE_DIR) + "/content/scripts/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every status answer of a run, in order.
std::vector<ordered_json> Statuses(const RunnerProcess::Result& result) {
    std::vector<ordered_json> all;
    for (const std::string& line : result.lines) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped instead
        // of ending the test.
        auto answer = ordered_json::parse(line, nullptr, false);
        if (!answer.is_discarded() && answer.contains("status")) all.push_back(answer["status"]);
    }
    return all;
}

// The scripts docs/automation.md shows walk the player's way, splash to main menu through a run and its game
// over, with the pointer and the keys or with the keys alone; the next start finds what they saved.
TEST(MenuWalkTest, ThePlayersWayThroughTheMenusIsSavedForTheNextStart) {
    struct Case {
        const char* script;
        const char* name;  // as typed
        float musicVolume;
    };
    const Case cases[] = {
        {"menu-walk.txt", "Ace", -40.0f},
        {"menu-walk-keys.txt", "ace", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder for each case: the counts of one high score and one game played below hold
        // only if no earlier walk saved here.
        testing_support::TempDirectory data;
        std::string script = Script(c.script);
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(script.find("begin-run"), std::string::npos) << "the walks go through the menus";
        auto walk = RunnerProcess::RunScript(data.Path(), script);
        ASSERT_EQ(walk.exitCode, 0) << walk.errors;
        ScriptAnswers answers(walk);
        // A refused command need not change the exit code, so the answers are searched as well.
        EXPECT_EQ(answers.text.find("\"ok\":false"), std::string::npos) << answers.text;

        std::vector<ordered_json> statuses = Statuses(walk);
        // The first status is read as the finished run and the last as the return to the menu, so
        // they must be two separate answers.
        ASSERT_GE(statuses.size(), 2u) << answers.text;
        const ordered_json& fallen = statuses.front();
        EXPECT_EQ(fallen["state"], "Game");
        EXPECT_TRUE(fallen["run"]["finished"].get<bool>()) << "the character has fallen";
        EXPECT_EQ(fallen["run"]["mode"], "normal");
        EXPECT_TRUE(fallen["signedIn"].get<bool>()) << "the alert's sign-in went through";
        int64_t runCoins = fallen["run"]["coins"].get<int64_t>();
        int64_t runPremium = fallen["run"]["premium"].get<int64_t>();
        EXPECT_EQ(statuses.back()["state"], "DashboardState");

        auto again = RunnerProcess::RunScript(data.Path(), "seconds 3\nstatus\nprefs\nquit\n");
        ASSERT_EQ(again.exitCode, 0) << again.errors;
        ScriptAnswers next(again);
        const ordered_json& prefs = next["prefs"];
        EXPECT_EQ(prefs["highscores"]["value"], 1) << next.text;
        EXPECT_EQ(prefs["highscoresKey0"]["value"], c.name);
        EXPECT_EQ(prefs["highscoresVal0"]["value"], fallen["run"]["score"]);
        EXPECT_EQ(prefs["previousName"]["value"], c.name);
        // The balance is saved as text and the run's coins are added to 20000: a run of 35 coins
        // must leave "20035".
        EXPECT_EQ(prefs["coins"]["value"], std::to_string(20000 + runCoins)) << "the run's coins credited";
        EXPECT_EQ(prefs["premium"]["value"], std::to_string(20 + runPremium));
        EXPECT_EQ(prefs["musicVolume"]["value"], c.musicVolume);
        EXPECT_EQ(prefs["playgames"]["value"], 1);
        EXPECT_EQ(next["status"]["state"], "DashboardState");
        EXPECT_TRUE(next["status"]["signedIn"].get<bool>()) << "signed in before: quietly again";
    }
}

} // namespace
