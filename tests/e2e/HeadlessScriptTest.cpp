/*
 * Feeds the game program command lines and scripts and checks its standard output, error text and
 * exit code. A script's commands are answered in order, one JSON line each, so the tests find an
 * answer by its position. Commands that fail still get their line, and the script goes on to the
 * next.
 */
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using testing_support::RunnerProcess;

namespace {

// A line that is not JSON becomes a null entry instead of being dropped, so the later answers keep
// their positions and the bad one fails the caller's checks. The false argument makes parse return
// a discarded value rather than throw.
std::vector<nlohmann::json> Answers(const RunnerProcess::Result& result) {
    std::vector<nlohmann::json> answers;
    for (const std::string& line : result.lines) {
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        answers.push_back(answer.is_discarded() ? nlohmann::json() : answer);
    }
    return answers;
}

TEST(HeadlessScriptTest, EveryCommandGetsOneJsonLineAndMalformedLinesDoNotStopTheScript) {
    testing_support::TempDirectory data;
    auto result = RunnerProcess::Run({"--headless", "--script", "-", "--data-dir", data.Path().string()},
                            "frames 10\n"
                            "tree\n"
                            "\n"
                            "# a comment is not a command\n"
                            "prefs\n"
                            "fly to the moon\n"
                            "frames ten\n"
                            "tree \"unclosed\n"
                            "status\n"
                            "quit\n"
                            "frames 1\n");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    auto answers = Answers(result);
    // Eleven lines go in: the empty line, the comment and the command after quit get no answer,
    // which leaves eight.
    ASSERT_EQ(answers.size(), 8u) << result.errors;
    for (const auto& answer : answers) ASSERT_TRUE(answer.is_object());

    // Both times are copied from the answer itself, so this pins the frame number and the set of
    // keys; the game time is checked on its own below, 10 frames at 30 a second being about 0.333.
    EXPECT_EQ(answers[0], (nlohmann::json{{"ok", true}, {"frame", 10}, {"time", answers[0]["time"]},
                                          {"realTime", answers[0]["realTime"]}}));
    EXPECT_NEAR(answers[0]["time"].get<double>(), 10.0 / 30.0, 1e-5);

    const auto& tree = answers[1]["tree"];
    EXPECT_TRUE(answers[1]["ok"].get<bool>());
    ASSERT_TRUE(tree["children"].is_array());
    ASSERT_FALSE(tree["children"].empty());
    const auto& root = tree["children"][0];
    for (const char* key : {"name", "path", "active", "components", "children"}) EXPECT_TRUE(root.contains(key)) << key;

    EXPECT_TRUE(answers[2]["ok"].get<bool>());
    EXPECT_TRUE(answers[2]["prefs"].is_object());

    // These are the unknown command, the count that is not a number and the unclosed quote.
    for (int i : {3, 4, 5}) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << i;
        EXPECT_FALSE(answers[i]["error"].get<std::string>().empty()) << i;
    }
    EXPECT_NE(answers[3]["error"].get<std::string>().find("unknown command"), std::string::npos);
    EXPECT_NE(answers[4]["error"].get<std::string>().find("ten"), std::string::npos);

    EXPECT_EQ(answers[5]["error"], "malformed line: a quoted word is not closed");
    EXPECT_TRUE(answers[6]["status"]["scene"].is_array());
    EXPECT_EQ(answers[7], (nlohmann::json{{"ok", true}}));
    // Nothing after quit runs; standard output held only the answers.
    EXPECT_EQ(result.lines.size(), 8u);
}

TEST(HeadlessScriptTest, BadCommandLineOptionsAreRefused) {
    auto result = RunnerProcess::Run({"--frames", "-3"}, "");
    // Refused before a script is read: the option is named on the error output, and standard
    // output stays empty.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("--frames"), std::string::npos);
    EXPECT_TRUE(result.lines.empty());
}

TEST(HeadlessScriptTest, FacilitiesNotInThisBuildAnswerWithAnErrorNamingThem) {
    testing_support::TempDirectory data;
    auto result = RunnerProcess::Run({"--headless", "--script", "-", "--data-dir", data.Path().string()},
                            "sdk purchase fail\nwindow fullscreen on\nquit\n");
    auto answers = Answers(result);
    // Both refused commands and quit have their answers, so neither refusal ended the script.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[0]["ok"].get<bool>());
    EXPECT_NE(answers[0]["error"].get<std::string>().find("SDK"), std::string::npos);
    EXPECT_EQ(answers[1]["error"], "there is no window: the game runs headless");
}

} // namespace
