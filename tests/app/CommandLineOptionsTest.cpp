/*
 * Pins down what app::ParseCommandLine accepts and how it words a refusal. Both tests walk a table
 * of argument lists: the first expects options back and hands them to the row's own check, the
 * second expects none back and compares the error text whole. Several limits show up on both
 * sides, so a changed range or rule can mean a row to change in each table. Rows do not depend on
 * one another: each gets a call and an error string of its own.
 */
#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::CommandLineOptions;

TEST(CommandLineOptionsTest, ValuesComeAsTheNextWordOrAfterAnEqualsSign) {
    // The rows with no arguments at all show what is left unset: no fps, no render scale, not
    // headless. --fps=uncapped and --render-scale=auto come out as 0, although a written --fps 0
    // is refused in the next test. --help beside --headless is accepted without a script or a
    // frame count.
    const struct {
        std::vector<std::string> arguments;
        std::function<void(const CommandLineOptions&)> check;
    } cases[] = {
        {{"--headless", "--script", "-"}, [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.headless);
             // A lone dash passes as a value; what the parser turns down is a next word such as
             // --data-dir, which is itself an option.
             EXPECT_EQ(o.script, "-");
         }},
        {{"--headless", "--frames=300", "--frame-time=0.05", "--seed=-7", "--data-dir=saves", "--audio=null",
          "--scene=RenderDemo"},
         [](const CommandLineOptions& o) {
             EXPECT_EQ(o.frames, 300);
             // 0.05 has no exact binary form, so the comparison allows the few last-place steps
             // that EXPECT_FLOAT_EQ does.
             EXPECT_FLOAT_EQ(o.frameTime, 0.05f);
             EXPECT_EQ(o.seed, -7);
             EXPECT_EQ(o.dataDirectory, "saves");
             EXPECT_EQ(o.audio, "null");
             EXPECT_EQ(o.scene, "RenderDemo");
         }},
        {{"--seed", "-7", "--frames", "0", "--headless"}, [](const CommandLineOptions& o) {
             // One leading dash does not make a word an option here: -7 is taken as the seed.
             EXPECT_EQ(o.seed, -7);
             // Zero still counts as a frame count given, so --headless is not refused for having
             // nothing to do.
             EXPECT_EQ(o.frames, 0);
         }},
        // A value that looks like an option is taken when it is written after '='.
        {{"--headless", "--script=--odd name"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.script, "--odd name"); }},
        // The parser takes an unambiguous beginning of a long name.
        {{"--head", "--frames", "5"}, [](const CommandLineOptions& o) {
             // --head is enough for --headless; --s, which begins several names, is refused in the
             // next test.
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 5);
         }},
        {{"--size=800x600", "--fullscreen"}, [](const CommandLineOptions& o) {
             EXPECT_EQ(o.size, (app::ScreenSize{800, 600}));
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--size", "1688x780@2"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.size, (app::ScreenSize{1688, 780, 2.0f})); }},
        {{"--size", "64X8192"}, [](const CommandLineOptions& o) {
             // 64 and 8192 are the ends of the range and both belong to it, while 63 and 8193 are
             // refused in the next test; a capital X separates as well as a small one.
             EXPECT_EQ(o.size, (app::ScreenSize{64, 8192}));
             EXPECT_FALSE(o.fullscreen);
         }},
        {{"--fps", "60"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.fps, 60); }},
        {{"--fps=uncapped"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.fps, 0); }},
        {{}, [](const CommandLineOptions& o) { EXPECT_FALSE(o.fps); }},
        {{"--render-scale", "0.5"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.renderScale, 0.5f); }},
        {{"--render-scale=auto"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.renderScale, 0.0f); }},
        {{}, [](const CommandLineOptions& o) { EXPECT_FALSE(o.renderScale); }},
        {{"--headless", "--help"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.version); }},
        {{}, [](const CommandLineOptions& o) { EXPECT_FALSE(o.headless); }},
        {{"--record", "run.replay", "--autopilot"}, [](const CommandLineOptions& o) {
             EXPECT_EQ(o.record, "run.replay");
             EXPECT_TRUE(o.autopilot);
         }},
        // A replay is something to do headless, and a script may look on.
        {{"--headless", "--replay=last.replay", "--script", "-", "--frames", "9"}, [](const CommandLineOptions& o) {
             // --script and --frames may stand beside --replay; --record, --now, --frame-time and
             // --data-dir may not, as the refusals show.
             EXPECT_EQ(o.replay, "last.replay");
             EXPECT_EQ(o.frames, 9);
         }},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = app::ParseCommandLine(c.arguments, error);
        // Stops the test on a refusal, because the check below reads through options; the
        // arguments and the error tell which row it was.
        ASSERT_TRUE(options) << testing::PrintToString(c.arguments) << ": " << error;
        c.check(*options);
    }
}

TEST(CommandLineOptionsTest, EveryRefusalSaysWhatIsWrongInOneLine) {
    // Ends just before the quoted value, so a row adds only what was typed, such as "800".
    const std::string k_BadSize =
        "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each (such as 1280x720), and @RATIO for pixels per point, 1 to 4 "
        "(1688x780@2), not ";
    // Values out of range, empty values, values given to a flag and options that exclude each
    // other are among the refusals. 4294967296 is 2 to the 32nd, one past the largest unsigned
    // 32-bit number. --seed does not count as something to do for --headless.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--script", "--data-dir", "X"},
         "--script needs a value, but the next word is the option --data-dir (for a value starting with --, write "
         "--script=--data-dir)"},
        {{"--script"}, "--script needs a value"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--frame-time", "1e-300"}, "--frame-time needs seconds from 0.0001 to 1, not \"1e-300\""},
        {{"--frame-time", "2"}, "--frame-time needs seconds from 0.0001 to 1, not \"2\""},
        {{"--frame-time=nan"}, "--frame-time needs seconds from 0.0001 to 1, not \"nan\""},
        {{"--data-dir", ""}, "--data-dir needs a folder, not \"\""},
        {{"--data-dir="}, "--data-dir needs a folder, not \"\""},
        {{"--script="}, "--script needs a file, or - for standard input, not \"\""},
        {{"--scene", ""}, "--scene needs a scene name, not \"\""},
        {{"--seed", "4294967296"}, "--seed needs a 32-bit whole number, not \"4294967296\""},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not \"-3\""},
        {{"--audio", "loud"}, "--audio needs auto, openal or null, not \"loud\""},
        {{"--size", "800"}, k_BadSize + "\"800\""},
        {{"--size=63x600"}, k_BadSize + "\"63x600\""},
        {{"--size=800x8193"}, k_BadSize + "\"800x8193\""},
        {{"--size=800x600x2"}, k_BadSize + "\"800x600x2\""},
        {{"--size=800x600@5"}, k_BadSize + "\"800x600@5\""},
        {{"--size=800x600@"}, k_BadSize + "\"800x600@\""},
        {{"--size=x600"}, k_BadSize + "\"x600\""},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"--fps", "0"}, "--fps needs frames per second from 1 to 1000, or uncapped, not \"0\""},
        {{"--fps", "1001"}, "--fps needs frames per second from 1 to 1000, or uncapped, not \"1001\""},
        {{"--fps", "fast"}, "--fps needs frames per second from 1 to 1000, or uncapped, not \"fast\""},
        {{"--render-scale", "0.4"}, "--render-scale needs a share of the window's size from 0.5 to 1, or auto, not \"0.4\""},
        {{"--render-scale", "big"}, "--render-scale needs a share of the window's size from 0.5 to 1, or auto, not \"big\""},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"--s", "x"}, "unknown option --s"},  // --script, --seed, --scene or --size
        {{"--headless=yes"}, "--headless takes no value"},
        {{"stray"}, "unexpected argument \"stray\" (options start with --)"},
        {{"--headless"}, "--headless has nothing to do: give it --script FILE (or - for standard input) or --frames N"},
        {{"--headless", "--seed", "3"}, "--headless has nothing to do: give it --script FILE (or - for standard input) or --frames N"},
        {{"--record="}, "--record needs a file, not \"\""},
        {{"--autopilot=on"}, "--autopilot takes no value"},
        {{"--replay", "r", "--now", "2026-01-01T00:00:00"},
         "--now can't go with --replay: the replay plays with what its run was recorded with"},
        {{"--replay", "r", "--frame-time", "0.1"},
         "--frame-time can't go with --replay: the replay plays with what its run was recorded with"},
        {{"--record", "a", "--replay", "r"}, "--record can't go with --replay: the replay plays with what its run was recorded with"},
        {{"--replay", "r", "--data-dir", "d"},
         "--data-dir can't go with --replay: a replay plays in a folder of its own, from the saved game it recorded"},
    };
    for (const auto& c : cases) {
        std::string error;
        // An expectation rather than an assertion, so one wrong row does not hide the ones after
        // it.
        EXPECT_FALSE(app::ParseCommandLine(c.arguments, error)) << testing::PrintToString(c.arguments);
        // The whole text must match, so rewording a message means changing its row too.
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.arguments);
    }
}

} // namespace
