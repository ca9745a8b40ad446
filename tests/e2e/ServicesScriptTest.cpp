/*
 * Runs the whole game as a separate process from a text script and checks the JSON lines it prints
 * about ads, sign-in, the leaderboard and script errors. Each test makes its own data directory
 * and passes it with a script to RunGame, which parses one answer per output line. Tests then pick
 * answers by position, where the "seconds 3" of k_Started is answer 0, or by field through
 * LastWith. Saved data lives in the directory, so two runs on the same one act as a restart.
 */
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using testing_support::RunnerProcess;
using nlohmann::json;

namespace {

// Every answer of a run, in order; the run must have ended by itself.
std::vector<json> RunGame(const testing_support::TempDirectory& data, const std::string& script) {
    auto result = RunnerProcess::RunScript(data.Path(), script);
    // An ASSERT cannot be used in a function that returns a value, so a bad exit code is recorded
    // here and the answers read so far are still returned.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<json> answers;
    // With exceptions turned off, a line that is not JSON becomes a discarded value instead of
    // ending the test. It keeps its place in the vector, so the positions of later answers do not
    // shift.
    for (const std::string& line : result.lines) answers.push_back(json::parse(line, nullptr, false));
    return answers;
}

// Searches from the back, so when a script asks for the same thing twice the later answer wins.
// The result is a reference into the given vector, which must therefore be a named variable that
// outlives it, not a temporary.
const json& LastWith(const std::vector<json>& answers, const char* field) {
    // Static so that a reference to it stays valid after the return. It is a null value: looping
    // over it does nothing, and looking up a key in it throws, which fails the test.
    static const json none;
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if (it->is_object() && it->contains(field)) return (*it)[field];
    }
    return none;
}

// Past the splash: the services have started and loaded their first ads.
constexpr const char* k_Started = "seconds 3\n";

// The answers are 0 for the wait, 1 for status and 2 for the tree. Root names are gathered first
// so that both presence and absence can be checked: the four kept objects must be there and Splash
// must be gone.
TEST(ServicesScriptTest, TheServicesAndTheSandboxOverlayOutliveTheSplash) {
    testing_support::TempDirectory data;
    auto answers = RunGame(data, std::string(k_Started) + "status\ntree\nquit\n");
    EXPECT_EQ(answers[1]["status"]["scene"], json::array({"Dashboard"}));
    std::vector<std::string> roots;
    for (const json& root : answers[2]["tree"]["children"]) roots.push_back(root["name"]);
    for (const char* kept : {"Services", "Sandbox Overlay", "MusicPlayer", "States"}) {
        EXPECT_NE(std::find(roots.begin(), roots.end(), kept), roots.end()) << kept;
    }
    EXPECT_EQ(std::find(roots.begin(), roots.end(), "Splash"), roots.end());
    for (const json& root : answers[2]["tree"]["children"]) {
        // Skipping the other roots cannot hide a missing Services object, because the loop above
        // has already required one.
        if (root["name"] != "Services") continue;
        for (const char* component : {"GS", "AdmobManagar", "LeaderboardManager"}) {
            EXPECT_TRUE(root["components"].contains(component)) << component;
        }
        EXPECT_EQ(root["components"]["GS"]["fromSplash"], false);  // the main menu's first entry read it
    }
}

// Compares a status taken online with one taken after three service calls made offline. The
// commands give answers 2 to 6, so the second status is answer 7 of nine.
TEST(ServicesScriptTest, StatusShowsTheNetworkTheAdsAndTheToasts) {
    testing_support::TempDirectory data;
    auto answers = RunGame(data, std::string(k_Started) +
                                 "status\n"
                                 "network offline\n"
                                 "service ShowInterstial\n"
                                 "service ShowBanner\n"
                                 "service AuthenticateANDShowLeaderboard\n"
                                 "frames 5\n"
                                 "status\n"
                                 "quit\n");
    // Stops here on a wrong count, since the fixed positions used below would otherwise read the
    // wrong answer or run past the end.
    ASSERT_EQ(answers.size(), 9u);
    const json& before = answers[1]["status"];
    EXPECT_EQ(before["online"], true);
    EXPECT_EQ(before["signedIn"], false);
    EXPECT_EQ(before["ads"]["interstitialLoaded"], true);
    EXPECT_EQ(before["ads"]["rewardedLoaded"], true);
    EXPECT_EQ(before["ads"]["request"]["extras"], (json{{"color_bg", "9B30FF"}}));
    EXPECT_EQ(before["toasts"], json::array());
    EXPECT_EQ(answers[2], (json{{"ok", true}, {"online", false}}));
    const json& after = answers[7]["status"];
    EXPECT_EQ(after["online"], false);
    EXPECT_EQ(after["ads"]["interstitialShowing"], false);  // nothing shows offline
    EXPECT_EQ(after["ads"]["bannerShown"], false);
    // The whole list is compared, so this also proves that the refused interstitial and banner add
    // no toast; the one message comes from asking for the leaderboard while signed out.
    EXPECT_EQ(after["toasts"], json::array({"Authenticate Social Network!"}));
}

// Follows one rewarded video whose reward is scripted to come late. Status is read 1 s, 5.5 s and
// 6.5 s after the request: while it plays, after it has closed, and after the reward has arrived.
// The two flags must move separately, isRewardComplete at the close and isRewarddd with the
// reward.
TEST(ServicesScriptTest, ARewardDeliveredAfterTheCloseStillSetsTheFlag) {
    testing_support::TempDirectory data;
    auto answers = RunGame(data, std::string(k_Started) +
                                 "sdk ads.video late\n"
                                 "service ShowRewardBasedVideo\n"
                                 "seconds 1\n"
                                 "status\n"
                                 "seconds 4.5\n"
                                 "status\n"
                                 "seconds 1\n"
                                 "status\n"
                                 "quit\n");
    const json& playing = answers[4]["status"]["ads"];
    EXPECT_EQ(playing["rewardedShowing"], true);
    EXPECT_EQ(playing["isRewardComplete"], false);
    // Closed at its end without the reward...
    const json& closed = answers[6]["status"]["ads"];
    EXPECT_EQ(closed["rewardedShowing"], false);
    EXPECT_EQ(closed["isRewardComplete"], true);
    EXPECT_EQ(closed["isRewarddd"], false);
    // ...which comes half a second later.
    const json& paid = answers[8]["status"]["ads"];
    EXPECT_EQ(paid["isRewarddd"], true);
    // A new rewarded ad is ready again by now, so the player can ask for another without a
    // restart.
    EXPECT_EQ(paid["rewardedLoaded"], true);
}

// Both runs share one data directory. The first signs in, reports 1200 and leaves the choice in
// the prefs; the second must find the score again. The frames between commands give the services
// time to answer, because a report sent before the sign-in completes would test a different path.
TEST(ServicesScriptTest, AScoreReportedAfterSigningInIsListedAfterARestart) {
    testing_support::TempDirectory data;
    auto first = RunGame(data, std::string(k_Started) +
                               "service AuthenticateGplusService\n"
                               "frames 10\n"
                               "service AuthenticateANDReport 1200\n"
                               "frames 5\n"
                               "status\n"
                               "prefs\n"
                               "log\n"
                               "quit\n");
    EXPECT_EQ(LastWith(first, "status")["signedIn"], true);
    EXPECT_EQ(LastWith(first, "prefs")["playgames"], (json{{"type", "int"}, {"value", 1}}));
    std::vector<std::string> messages;
    for (const json& line : LastWith(first, "log")) messages.push_back(line["message"]);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Social User Authenticate Success !!!"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Reported score success"), messages.end());

    auto second = RunGame(data, std::string(k_Started) +
                                "service AuthenticateANDShowLeaderboard\n"
                                "service AuthenticateGplusService\n"
                                "frames 10\n"
                                "service AuthenticateANDShowLeaderboard\n"
                                "frames 2\n"
                                "tree \"Sandbox Overlay/Leaderboard/Card/Rows/Text\"\n"
                                "quit\n");
    // Signed out at the start of a launch; the second sign-in is silent, and the score is there.
    const json& rows = LastWith(second, "tree");
    // Guards the lookups below: if no tree answer came, for example because the path was not
    // found, the last answer is printed instead.
    ASSERT_TRUE(rows.is_object()) << second.back();
    EXPECT_EQ(rows["active"], true);
    // The score goes in as 1200 and is listed with a thousands separator, so the search is for the
    // formatted row, spaces included.
    EXPECT_EQ(rows.dump().find("1.  Sandbox Player    1,200") != std::string::npos, true) << rows.dump();
}

// Help must list the keys with their allowed values. Then come four commands that must be refused:
// an unknown value, an unknown service, a score that is not a number and a missing argument.
// RunGame still expects exit code 0, so a refused command must not end the run.
TEST(ServicesScriptTest, TheSdkKeysAreListedAndBadScriptsAnswerErrors) {
    testing_support::TempDirectory data;
    auto answers = RunGame(data, std::string(k_Started) +
                                 "help\n"
                                 "sdk ads.load sometimes\n"
                                 "service Fly\n"
                                 "service AuthenticateANDReport lots\n"
                                 "network\n"
                                 "quit\n");
    std::string usages = answers[1]["commands"].dump();
    for (const char* key : {"ads.load fill|nofill|fail", "ads.video pay|close|twice|late|leave",
                            "services.signIn accept|cancel|fail", "network online|offline", "service ShowBanner"}) {
        EXPECT_NE(usages.find(key), std::string::npos) << key;
    }
    for (size_t i = 2; i <= 5; ++i) EXPECT_EQ(answers[i]["ok"], false) << answers[i];
}

} // namespace
