#include "platform/core/Digest.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/ReplayWriter.h"
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

using nlohmann::json;
using testing_support::RunnerProcess;
using testing_support::TempDirectory;

namespace {

// A long scripted run that plays with most of what a player and a QA script can do: the menus' presses
// and a slider, swipes and keys, a pause, a lost focus, a finger on the screen, the sandboxes scripted,
// the network dropped, the screen turned, with a status after every step. The steps come from a small
// generator, the same every time. Between two frames a replay shows the state after everything that
// came in there, so each status comes after the commands of its place.
std::string TwoMinuteScript() {
    // The menus first: the sign-in alert answered, the music's slider moved, a name typed in the loadout.
    std::string script = "seconds 3\npress \"States/DashboardState/Alert Popup/Card/Sign In\"\nseconds 1\n"
                         "press Dashboard/settingsButton\n"
                         "slide \"Popups/settingsPopup/Panel/musicSlider Row/musicSlider\" 0.4\n"
                         "press \"Popups/settingsPopup/Panel/reduceMotion Row/reduceMotionToggle\"\n"
                         "press Popups/settingsPopup/Panel/closeButton\nframes 5\nbegin-run 11\nstatus\n";
    const char* swipes[] = {"swipe left", "swipe right", "swipe up", "swipe down", "key Left", "key Up"};
    uint32_t state = 12345;
    auto next = [&state](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    int frames = 3 * 30;
    for (int step = 0; frames < 120 * 30; ++step) {
        int wait = 8 + static_cast<int>(next(30));
        script += "frames " + std::to_string(wait) + "\n" + swipes[next(6)] + "\n";
        frames += wait;
        if (step == 10) script += "key Escape\nframes 15\nkey Escape\n";
        if (step == 20) script += "focus lost\nframes 5\nfocus gained\nframes 5\npress RunScreen/pauseMenu/Panel/resumeButton\n";
        if (step == 30) script += "touch down 600 300\nframes 1\ntouch move 600 380\nframes 1\ntouch up 600 380\n";
        if (step == 40) script += "sdk ads.load nofill\nnetwork offline\nframes 30\nnetwork online\n";
        // A phone turned upright and back mid-run: the replay turns it at the same frames.
        if (step == 25) script += "screen 780 1688 2\n";
        if (step == 35) script += "screen 1280 720\n";
        if (step == 60) script += "press RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton\n";
        script += "status\n";
    }
    return script + "status\nquit\n";
}

// The same script with only what looks: the frames and statuses at the same places.
std::string LookingOnly(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    std::string kept;
    while (std::getline(lines, line)) {
        if (line.rfind("frames", 0) == 0 || line.rfind("seconds", 0) == 0 || line == "status" || line == "quit") {
            kept += line + "\n";
        }
    }
    return kept;
}

std::vector<json> Statuses(const RunnerProcess::Result& result) {
    std::vector<json> statuses;
    for (const std::string& line : result.lines) {
        json answer = json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("status")) statuses.push_back(answer["status"]);
    }
    return statuses;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// A run recorded from a saved game and played again (in a folder of its own, from the saved game it
// recorded, not the player's) shows the same status, hash included, at every step, and the replay
// checks the state after every one of its frames.
TEST(ReplayTest, ARecordedTwoMinuteRunPlaysAgainToTheSameStatusAtEveryStep) {
    TempDirectory data;
    // A saved game to start from: a first start writes one.
    ASSERT_EQ(RunnerProcess::RunScript(data.Path(), "seconds 3\nquit\n").exitCode, 0);
    std::filesystem::path file = data.Path() / "run.replay";
    std::string script = TwoMinuteScript();
    auto recorded = RunnerProcess::RunScript(data.Path(), script, {"--record", file.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    std::vector<json> expected = Statuses(recorded);
    ASSERT_GT(expected.size(), 100u);
    EXPECT_GE(expected.back()["frame"].get<int>(), 120 * 30);
    EXPECT_TRUE(expected.back()["run"]["distance"].get<float>() > 50.0f) << expected.back().dump();

    // The player's saved game changes meanwhile; the replay does not read it, nor write it.
    std::filesystem::remove(data.Path() / "settings.json.bak");
    std::ofstream(data.Path() / "settings.json") << "{}";
    // The script looks on; a command that would act is refused, and the run stays the recording's.
    std::string looking = LookingOnly(script);
    looking.insert(looking.find("frames"), "swipe left\n");
    auto replayed = RunnerProcess::Run({"--headless", "--replay", file.string(), "--script", "-"}, looking);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(replayed.errors.find("every frame's state matched the recording"), std::string::npos) << replayed.errors;
    EXPECT_EQ(std::count_if(replayed.lines.begin(), replayed.lines.end(),
                            [](const std::string& line) { return line.find("can't run now: a replay is playing") != std::string::npos; }),
              1);
    std::vector<json> seen = Statuses(replayed);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(seen[i], expected[i]) << "status " << i;
    EXPECT_EQ(ReadFile(data.Path() / "settings.json"), "{}");
}

TEST(ReplayTest, TwoHeadlessRunsOfTheSameScriptAgreeFromStartToEndWithOrWithoutASeed) {
    for (const char* begin : {"begin-run 5", "begin-run"}) {
        SCOPED_TRACE(begin);
        std::string script = std::string("seconds 3\n") + begin + "\n";
        for (int i = 0; i < 40; ++i) script += (i % 3 ? "swipe right\n" : "swipe left\n") + std::string("frames 25\nstatus\n");
        std::vector<std::vector<json>> runs;
        for (int run = 0; run < 2; ++run) {
            TempDirectory data;
            runs.push_back(Statuses(RunnerProcess::RunScript(data.Path(), script + "quit\n")));
        }
        ASSERT_EQ(runs[0].size(), 40u);
        EXPECT_EQ(runs[0], runs[1]);
        EXPECT_EQ(runs[0].back()["hash"].get<std::string>().size(), 16u);
        // The run moves on: its digest changes from one status to the next.
        EXPECT_NE(runs[0][5]["hash"], runs[0][6]["hash"]);
    }
}

TEST(ReplayTest, AReplayThatIsDamagedOrFromAnotherBuildIsRefusedAndNothingPlays) {
    TempDirectory data;
    std::filesystem::path good = data.Path() / "good.replay";
    ASSERT_EQ(RunnerProcess::RunScript(data.Path(), "seconds 3\nbegin-run 2\nframes 90\nquit\n", {"--record", good.string()}).exitCode, 0);
    std::string text = ReadFile(good);

    // Written by this test program: a build of its own, not the game's.
    std::filesystem::path other = data.Path() / "other.replay";
    {
        platform::ReplayWriter writer;
        platform::ReplayHeader header;
        header.build = platform::BuildIdentity::ProgramBuildId();
        header.version = "0.1.0";
        std::string error;
        ASSERT_TRUE(writer.Open(other, header, error)) << error;
        writer.EndFrame(1.0f / 30.0f, 1);
    }
    std::string damaged = text;
    damaged[damaged.find("begin-run 2") + 10] = '3';
    std::ofstream(data.Path() / "damaged.replay", std::ios::binary) << damaged;
    std::ofstream(data.Path() / "empty.replay");
    struct Case {
        std::filesystem::path file;
        const char* says;
    };
    for (const Case& test : {Case{other, "recorded by another build of the game"},
                             Case{data.Path() / "damaged.replay", "it is damaged at line"},
                             Case{data.Path() / "empty.replay", "not a replay of Vontels Runner"},
                             Case{data.Path(), "it is not a file"}}) {
        SCOPED_TRACE(test.file);
        auto result = RunnerProcess::Run({"--headless", "--replay", test.file.string(), "--script", "-"}, "status\nquit\n");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.lines.empty());
        EXPECT_NE(result.errors.find("the replay " + test.file.string() + " can't be played: "), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(test.says), std::string::npos) << result.errors;
    }
    auto refused = RunnerProcess::Run({"--headless", "--replay", good.string(), "--seed", "4"}, "");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errors.find("--seed can't go with --replay"), std::string::npos) << refused.errors;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

// The replay with `line` put in before its frame `frame`, and its checks made right again, as anyone
// with an editor can: they are a digest, not a seal.
std::string WithCommand(const std::string& text, int frame, const std::string& line) {
    std::string out;
    platform::Digest check;
    int frames = 0;
    for (std::string kept : SplitLines(text)) {
        if (kept.rfind("f ", 0) == 0 && frames++ == frame) {
            std::string added = "c " + json(line).dump();
            out += added + "\n";
            check.Add(added).Add(std::string_view("\n"));
        }
        if (kept.rfind("k ", 0) == 0) kept = "k " + check.Hex();
        if (kept.rfind("e ", 0) == 0) kept = kept.substr(0, kept.rfind(' ') + 1) + check.Hex();
        out += kept + "\n";
        check.Add(kept).Add(std::string_view("\n"));
    }
    return out;
}

// Replays are files that people share: what one holds is input from outside. Only what steers the game
// (input, its time, its seeds) may be in it: a command that touches files or the process is refused,
// by its line, before anything plays. A huge file is refused by its size; one damaged or cut off says
// where and plays nothing; one that the game recording it never closed (it was killed) plays up to its
// last check and says so, and only then. Windows line ends read as line ends.
TEST(ReplayTest, AReplayHoldsOnlyWhatSteersTheGameAndSaysWhereItIsDamagedOrCutOff) {
    TempDirectory data;
    std::filesystem::path good = data.Path() / "good.replay";
    ASSERT_EQ(RunnerProcess::RunScript(data.Path(), "seconds 3\nbegin-run 2\nframes 150\nquit\n", {"--record", good.string()}).exitCode, 0);
    const std::string text = ReadFile(good);
    const std::filesystem::path evil = data.Path() / "evil.png";
    std::string screenshot = WithCommand(text, 100, "screenshot " + evil.string());
    size_t at = screenshot.find("c \"screenshot");
    std::string line = "line " + std::to_string(std::count(screenshot.begin(), screenshot.begin() + static_cast<long>(at), '\n') + 1);
    std::string crlf;
    for (const std::string& line : SplitLines(text)) crlf += line + "\r\n";
    std::string damaged = text;
    damaged[damaged.find("\nf ", damaged.size() / 2) + 4] ^= 1;
    // Cut between two checks: a few frames after the last one that is whole.
    size_t lastCheck = text.rfind("\nk ", text.rfind("\nk ") - 1);
    std::string cut = text.substr(0, text.find("\nf ", text.find("\nf ", lastCheck + 1) + 1) + 1);

    // A recording killed at a purchase, as a crash would stop it.
    std::filesystem::path killed = data.Path() / "killed.replay";
    auto died = RunnerProcess::RunScript(data.Path(),
                                         "seconds 3\nsdk billing.die purchase\ndashboard GoToStore 0\nframes 40\n"
                                         "press \"Store Canvas/Store/Card/Pages/Coin Packs/Pack 0\"\nframes 30\nquit\n",
                                         {"--record", killed.string()});
    ASSERT_NE(died.exitCode, 0) << died.errors;

    struct Case {
        const char* name;
        std::string contents;
        int exitCode;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"a screenshot command", screenshot, 1,
         {line + " holds \"screenshot\"", "only the commands that steer the game"}},
        {"a quit", WithCommand(text, 5, "quit"), 1, {"\"quit\""}},
        {"frames run by a command", WithCommand(text, 5, "frames 100"), 1, {"\"frames\""}},
        {"a command this game does not have", WithCommand(text, 5, "rm -rf /"), 1, {"\"rm\""}},
        {"a changed frame", damaged, 1, {"damaged at line"}},
        {"a file cut off", cut, 1, {"cut off after frame "}},
        {"Windows line ends", crlf, 0, {"frames to its end; every frame's state matched"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = data.Path() / "edited.replay";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contents;
        auto result = RunnerProcess::Run({"--headless", "--replay", file.string()}, "");
        EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
        for (const std::string& words : c.says) EXPECT_NE(result.errors.find(words), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("did not close"), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("not closed"), std::string::npos) << result.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(evil));

    auto replayed = RunnerProcess::Run({"--headless", "--replay", killed.string()}, "");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(replayed.errors.find("not closed by the game that recorded it"), std::string::npos) << replayed.errors;

    // Gigabytes of nothing, refused at once by their size: nothing of them is read.
    std::filesystem::path huge = data.Path() / "huge.replay";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, 6ull << 30);
    auto refused = RunnerProcess::Run({"--headless", "--replay", huge.string()}, "", std::chrono::seconds(20));
    EXPECT_EQ(refused.exitCode, 1) << refused.errors;
    EXPECT_NE(refused.errors.find("larger than any replay"), std::string::npos) << refused.errors;
}

// A window game records without being asked, keeping its last five runs; a window's frames are each as
// long as they took, and the replay plays them at those lengths.
TEST(ReplayTest, AWindowGameRecordsItsRunsAndKeepsTheLastFew) {
    TempDirectory data;
    for (int run = 0; run < 6; ++run) {
        auto result = RunnerProcess::Run({"--data-dir", data.Path().string(), "--frames", std::to_string(20 + run)}, "");
        if (result.errors.find("no window could be opened") != std::string::npos) GTEST_SKIP() << result.errors;
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }
    std::filesystem::path replays = data.Path() / "replays";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"last.1.replay", "last.2.replay", "last.3.replay", "last.4.replay", "last.replay"}));
    // Headless, and in a window again (whose own frames are paced anew: the recorded lengths count).
    for (const auto& [name, frames, window] : {std::tuple{"last.replay", 25, false}, std::tuple{"last.4.replay", 21, false},
                                               std::tuple{"last.replay", 25, true}}) {
        std::vector<std::string> arguments{"--replay", (replays / name).string()};
        if (!window) arguments.push_back("--headless");
        auto replayed = RunnerProcess::Run(arguments, "");
        EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
        EXPECT_NE(replayed.errors.find("replayed " + std::to_string(frames) + " frames to its end; every frame's state matched"),
                  std::string::npos)
            << replayed.errors;
        EXPECT_EQ(replayed.errors.find("running headless"), std::string::npos) << replayed.errors;
    }
}

} // namespace
