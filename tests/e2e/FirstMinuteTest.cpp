#include "support/RunnerProcess.h"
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

// A new player's first minute as content/scripts/first-minute.txt plays it, the menus by keys and the
// run by the autopilot: the run starts with its hint, runs well past 45 seconds, ends at a game over
// that greets a first highscore, and the next run begins from there by keys.
TEST(FirstMinuteTest, ANewPlayerRunsAMinuteMeetsAFirstHighscoreAndRunsAgain) {
    std::ifstream file(std::string(VR_SOURCE_DIR) + "/content/scripts/first-minute.txt");
    std::stringstream script;
    script << file.rdbuf();
    ASSERT_FALSE(script.str().empty());
    EXPECT_EQ(script.str().find("press "), std::string::npos) << "the menus by keys";
    testing_support::TempDirectory data;
    RunnerProcess::Result played = RunnerProcess::RunScript(data.Path(), script.str());
    ASSERT_EQ(played.exitCode, 0) << played.errors;

    std::vector<ordered_json> statuses;
    std::vector<ordered_json> trees;
    for (const std::string& line : played.lines) {
        ordered_json answer = ordered_json::parse(line, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << line;
        EXPECT_TRUE(answer.value("ok", false)) << line;
        if (answer.contains("status")) statuses.push_back(answer["status"]);
        if (answer.contains("tree")) trees.push_back(answer["tree"]);
    }
    ASSERT_EQ(statuses.size(), 4u);
    ASSERT_EQ(trees.size(), 3u);

    // The first hint shows once the track moves.
    EXPECT_TRUE(trees[0]["active"].get<bool>());
    EXPECT_NE(trees[0]["components"]["Text"]["text"].get<std::string>().find("change lane"), std::string::npos) << trees[0].dump();

    // Fifty seconds of the autopilot later the first run goes on, untouched.
    const ordered_json& running = statuses[0];
    EXPECT_EQ(running["state"], "Game");
    EXPECT_EQ(running["run"]["lives"], 3);
    EXPECT_GE(running["run"]["distance"].get<double>(), 45.0 * 5.0) << "45 seconds at the lowest speed at least";

    // Hands off, the runner falls; declining the second chance gives the game over of a first highscore.
    const ordered_json& over = statuses[1];
    EXPECT_EQ(over["state"], "GameOver");
    EXPECT_TRUE(trees[1]["active"].get<bool>()) << "the new highscore's banner";
    EXPECT_EQ(trees[2]["components"]["Text"]["text"], "Rank 1: your first highscore");
    EXPECT_EQ(over["focus"], "GameOver/Highscores/entriesRoot/playerEntry/inputName");

    // Shift+Tab goes back to "Run again", Enter runs again: the next run counts down from the start.
    EXPECT_EQ(statuses[2]["focus"], "GameOver/Choices/runAgainButton");
    const ordered_json& again = statuses[3];
    EXPECT_EQ(again["state"], "Game");
    EXPECT_EQ(again["run"]["score"], 0);
    EXPECT_EQ(again["run"]["lives"], 3);
}

} // namespace
