#include "support/LiveRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing_support::LiveRunner;

namespace {

size_t Threads(pid_t pid) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) ++count;
    return count;
}

// Ten minutes of game time headless, frame after frame as fast as the machine runs them, with the
// autopilot running: the network probe asks its address (a name that is never found) every two
// seconds of game time, many times a second of the wall clock, and the game ends with as few threads
// as it began with, give or take the web client's two.
TEST(HeadlessThreadsTest, TenMinutesUncappedEndWithABoundedThreadCount) {
    testing_support::TempDirectory data;
    LiveRunner game(data.Path(), {"--seed", "4"});
    ASSERT_TRUE(game.Send("seconds 3")) << game.Errors();
    ASSERT_TRUE(game.Send("press \"States/DashboardState/Alert Popup/Card/Not Now\"")) << game.Errors();
    ASSERT_TRUE(game.Send("autopilot on")) << game.Errors();
    ASSERT_TRUE(game.Send("begin-run 4")) << game.Errors();
    const size_t atStart = Threads(game.Pid());
    size_t most = atStart;
    for (int minute = 0; minute < 10; ++minute) {
        auto answer = game.Send("seconds 60", std::chrono::seconds(120));
        ASSERT_TRUE(answer) << "minute " << minute << ": " << game.Errors();
        EXPECT_NE(answer->find("\"ok\":true"), std::string::npos) << *answer;
        most = std::max(most, Threads(game.Pid()));
    }
    EXPECT_LE(most, 12u) << "threads at the run's start: " << atStart;
    EXPECT_LE(most, atStart + 2) << "the web client's thread and its name lookup's";
    auto status = game.Send("status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("\"moving\":true"), std::string::npos) << "the run went on all the while: " << *status;
    EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

} // namespace
