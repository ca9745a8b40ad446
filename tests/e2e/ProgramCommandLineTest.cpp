/*
 * Starts the program once for each row of a table, with that row's arguments and environment, and
 * checks its exit code and error output. Lines splits the errors, the loop drops the info and
 * warning log lines, and what remains must be the one expected message or nothing. In the table, 2
 * stands for a command line that is refused, 1 for a valid one whose script, folder or display
 * fails, and 0 for a run that completes.
 */
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using testing_support::RunnerProcess;

namespace {

namespace fs = std::filesystem;

// Empty lines are kept, so a stray blank line counts as something said. A final newline adds no
// line and a last line without one is still returned: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every case ends with the right exit code, and what it says beyond the game's own log lines (which start
// "[info]" or "[warning]") is at most one line, naming the trouble. Nothing the libraries print gets through.
TEST(ProgramCommandLineTest, EachCaseGivesOneClearLineAndTheRightExitCode) {
    testing_support::TempDirectory scratch;
    fs::path data = scratch.Path() / "data";
    // A plain file where a folder is needed makes creating a folder below it fail for every user,
    // which withheld permissions would not do for root.
    fs::path blocker = scratch.Path() / "a file";
    std::ofstream(blocker) << "in the data folder's way";
    const std::string d = data.string();
    // The video driver is unset along with both displays, since an offscreen driver inherited from
    // the test's surroundings could open a window without any display.
    const RunnerProcess::Environment noDisplay = {
        {"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

    // The frame time 1e-300 is above zero as a double but becomes 0 as a float, so it must be
    // refused like a plain 0. The two rows without a display differ only in --frames 3: with
    // frames to run the program carries on headless and ends with 0, without them it ends with 1.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        RunnerProcess::Environment environment;
        int exitCode;
        const char* said;  // part of the one line, or none when nothing but the log is said
    } cases[] = {
        {"an option taken for a value", {"--script", "--data-dir", d}, {}, 2, "--script needs a value, but the next word"},
        {"an unknown option", {"--bogus"}, {}, 2, "unknown option --bogus (see vontels-runner --help)"},
        {"a frame time that is 0 as a float", {"--headless", "--frames", "1", "--frame-time", "1e-300"}, {}, 2,
         "--frame-time needs seconds from 0.0001 to 1"},
        {"an empty data folder", {"--headless", "--frames", "1", "--data-dir", ""}, {}, 2, "--data-dir needs a folder"},
        {"headless with nothing to do", {"--headless", "--data-dir", d}, {}, 2, "--headless has nothing to do"},
        {"a script that is a folder", {"--headless", "--script", scratch.Path().string(), "--data-dir", d}, {}, 1,
         "is a folder, not a file"},
        {"a script that is missing", {"--headless", "--script", (scratch.Path() / "none.txt").string(), "--data-dir", d}, {},
         1, "can't be opened: No such file or directory"},
        {"a data folder that can't be made", {"--headless", "--frames", "1", "--data-dir", (blocker / "saves").string()}, {},
         1, "can't be made"},
        {"no display and nothing to do", {"--data-dir", d}, noDisplay, 1, "no window could be opened"},
        {"no display with frames to run", {"--data-dir", d, "--frames", "3"}, noDisplay, 0, "running headless"},
        {"values after '='", {"--headless", "--frames=3", "--frame-time=0.05", "--data-dir=" + d}, {}, 0, nullptr},
        {"a sound library that finds no device", {"--headless", "--frames", "3", "--audio", "openal", "--data-dir", d},
         {{"ALSOFT_DRIVERS", "alsa"}, {"ALSOFT_LOGLEVEL", std::nullopt}}, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = RunnerProcess::Run(c.arguments, "", std::chrono::seconds(60), c.environment);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.errors;
        std::vector<std::string> said;
        for (const std::string& line : Lines(result.errors)) {
            // Searching backwards from position 0 can match only at the start of the line, so a
            // prefix further in does not hide a message. Lines with any other prefix, errors among
            // them, count as said.
            if (line.rfind("[info] ", 0) != 0 && line.rfind("[warning] ", 0) != 0) said.push_back(line);
        }
        if (c.said) {
            // Fatal, because said[0] is read next; a failure here also leaves the remaining rows
            // untried.
            ASSERT_EQ(said.size(), 1u) << result.errors;
            EXPECT_EQ(said[0].rfind("vontels-runner: ", 0), 0u) << said[0];
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty()) << result.errors;
        }
        // None of these rows runs a command that answers, so all messages must be in the error
        // output.
        EXPECT_TRUE(result.lines.empty());
    }
}

} // namespace
