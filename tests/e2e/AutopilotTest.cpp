#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

using testing_support::RunnerProcess;
using testing_support::TempDirectory;

namespace {

// "  label:   value" lines of the summary, by label.
std::map<std::string, std::string> Lines(const RunnerProcess::Result& result) {
    std::map<std::string, std::string> lines;
    for (const std::string& line : result.lines) {
        size_t colon = line.find(':');
        if (line.rfind("  ", 0) != 0 || colon == std::string::npos) continue;
        lines[line.substr(2, colon - 2)] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return lines;
}

// What ./play shows a newcomer without a display: a minute in which the autopilot taps from the splash
// and the main menu into a run and plays it, told in words with a picture of the last frame.
TEST(AutopilotProgramTest, AMinuteOfTheAutopilotIsToldInAFewLines) {
    TempDirectory data;
    auto result = RunnerProcess::Run(
        {"--headless", "--autopilot", "--frames", "1800", "--summary", "--data-dir", data.Path().string()}, "");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines[0], "Vontels Runner ran for 60 seconds of game time, the autopilot at the controls.");
    std::map<std::string, std::string> lines = Lines(result);
    EXPECT_EQ(lines["got to"], "a run, still going (state \"Game\")");
    EXPECT_EQ(lines["hits"], "0");
    EXPECT_GT(std::stoi(lines["distance"]), 300);
    EXPECT_GT(std::stoi(lines["score"]), std::stoi(lines["distance"]));
    EXPECT_GT(std::stoi(lines["coins"]), 0);
    EXPECT_EQ(lines["runs begun"].substr(0, 2), "1 ");
    std::filesystem::path picture = data.Path() / "screenshots" / "last-frame.png";
    if (lines["last frame"].rfind("none", 0) == 0) GTEST_SKIP() << "no OpenGL here: " << lines["last frame"];
    EXPECT_EQ(std::filesystem::path(lines["last frame"]), std::filesystem::absolute(picture));
    EXPECT_GT(std::filesystem::file_size(picture), 10000u);
}

// The bot is part of the run: recorded with it, a replay plays it again to the same state.
TEST(AutopilotProgramTest, ARunOfTheAutopilotReplaysExactly) {
    TempDirectory data;
    std::filesystem::path file = data.Path() / "bot.replay";
    auto recorded = RunnerProcess::Run({"--headless", "--autopilot", "--frames", "900", "--record", file.string(),
                                        "--data-dir", data.Path().string()},
                                       "");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    auto replayed = RunnerProcess::Run({"--headless", "--replay", file.string(), "--script", "-"},
                                       "frames 899\nstatus\nquit\n");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(replayed.errors.find("every frame's state matched the recording"), std::string::npos) << replayed.errors;
    ASSERT_EQ(replayed.lines.size(), 3u);
    EXPECT_NE(replayed.lines[1].find("\"autopilot\":{\"on\":true"), std::string::npos) << replayed.lines[1];
}

} // namespace
