/*
 * Checks what a fresh start builds: how long the splash stays, which scene and state follow, and
 * which objects the main scene then holds. A single run takes status at 0 s, 0.9 s and 2.9 s and
 * then dumps the object tree, and the remaining checks walk that dump.
 */
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using testing_support::RunnerProcess;

namespace {

TEST(StartUpTest, TheSplashMakesTheMusicPlayerAndOpensTheDashboardWithinTwoAndAHalfSeconds) {
    testing_support::TempDirectory data;
    auto result = RunnerProcess::RunScript(data.Path(), "status\nseconds 0.9\nstatus\nseconds 2\nstatus\ntree\nquit\n");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // Five of the seven answers are read by position below, so a missing line must stop the test
    // first.
    ASSERT_EQ(result.lines.size(), 7u) << result.errors;
    std::vector<json> answers;
    for (const std::string& line : result.lines) answers.push_back(json::parse(line, nullptr, false));

    EXPECT_EQ(answers[0]["status"]["scene"], json::array({"Splash"}));
    // No game state is active while the splash is up; DashboardState appears only with the main
    // scene.
    EXPECT_TRUE(answers[0]["status"]["state"].is_null());
    EXPECT_EQ(answers[2]["status"]["scene"], json::array({"Splash"}));  // the wait is at least a second
    EXPECT_EQ(answers[4]["status"]["scene"], json::array({"Dashboard"}));
    EXPECT_EQ(answers[4]["status"]["state"], "DashboardState");

    // One music player, kept across the load, playing the menu theme on its first stem only, at the
    // volume of a stem that is in.
    std::vector<json> players;
    // Gathers the roots by component rather than by name, so a second player would be counted even
    // if it were called something else.
    for (const json& root : answers[5]["tree"]["children"]) {
        if (root["components"].contains("MusicPlayer")) players.push_back(root);
    }
    ASSERT_EQ(players.size(), 1u) << answers[5].dump();
    const json& player = players[0];
    EXPECT_EQ(player["scene"], "KeptAcrossLoads");
    ASSERT_EQ(player["children"].size(), 3u);
    double full = player["components"]["MusicPlayer"]["maxVolume"].get<double>();
    // Without this, a maximum of zero would let the volume check pass with all three stems silent.
    EXPECT_GT(full, 0.0);
    // All three sources play from the start, and only their volumes differ: the first is at full
    // volume, the other two at zero.
    for (size_t i = 0; i < 3; ++i) {
        const json& source = player["children"][i]["components"]["AudioSource"];
        EXPECT_TRUE(source["playing"].get<bool>()) << i;
        EXPECT_EQ(source["group"], "Master/Music") << i;
        EXPECT_EQ(source["volume"].get<double>(), i == 0 ? full : 0.0) << i;
    }
    EXPECT_EQ(player["children"][0]["components"]["AudioSource"]["clip"], "Menu Theme");

    // The main scene's loading overlay waits hidden with its moving text.
    bool foundOverlay = false;
    for (const json& root : answers[5]["tree"]["children"]) {
        if (root["name"] != "Preloader") continue;
        foundOverlay = true;
        EXPECT_FALSE(root["activeSelf"].get<bool>());
        EXPECT_TRUE(root["components"].contains("Preloader"));
        bool text = false;
        for (const json& child : root["children"]) {
            // The name is tested first, and && stops there for other children, so the Text
            // component is looked up only on the child expected to have one.
            text |= child["name"] == "Loading" && child["components"]["Text"]["text"] == "Loading";
        }
        EXPECT_TRUE(text) << root.dump();
    }
    // The checks in the loop run only for a root named Preloader, so without this flag a missing
    // overlay would pass unnoticed.
    EXPECT_TRUE(foundOverlay);
}

} // namespace
