/*
 * Feeds command scripts to an AutomationSession through string streams and checks the JSON answers
 * it writes, one per line, then tests the command-line splitter and number parsers by themselves.
 * The fixture's Run alternates the session with the engine: BeforeFrame decides whether another
 * frame is due, the engine runs it, and AfterFrame follows. Engine, session and streams last for a
 * whole test, so frame counts, registered commands and a refusal set between two Run calls carry
 * over to the second.
 */
#include "automation/AutomationSession.h"
#include "automation/CommandLine.h"
#include "core/SceneObject.h"
#include "settings/SettingsStore.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>

using namespace platform;

namespace {

class AutomationSessionTest : public testing_support::EngineTest {
protected:
    AutomationSessionTest() {
        engine().AddSystem(std::make_unique<SettingsStore>());
        // Runs after all members are built, so the session already exists here. Commands such as
        // "frames" and "tree" come from this call; "poke" is added by the tests that use it.
        RegisterCoreCommands(session);
    }

    // Runs the script the way the program's loop does and returns the answers.
    std::vector<nlohmann::ordered_json> Run(const std::string& script) {
        // str() replaces the text but leaves the stream's state flags alone. A second Run in the
        // same test would still see the end-of-file left by the first, hence the clear().
        input.str(script);
        input.clear();
        output.str("");
        // The getline loop below ends by putting this stream in a failed state, and a failed
        // stream drops whatever is written to it. Without the reset, a second Run would collect no
        // answers.
        output.clear();
        while (session.BeforeFrame()) {
            // The fixed frame time from the settings, not the wall clock, makes frame counts
            // exact: 3 frames are 3 frames on a slow machine too.
            engine().RunFrame(engine().Settings().frameTime);
            session.AfterFrame();
        }
        std::vector<nlohmann::ordered_json> answers;
        // parse throws on text that isn't JSON, so a stray line in the output fails the test
        // instead of being skipped.
        std::string line;
        while (std::getline(output, line)) answers.push_back(nlohmann::ordered_json::parse(line));
        return answers;
    }

    std::istringstream input;
    std::stringstream output;
    // Declared after both streams because members are built in declaration order and the session
    // is constructed from them.
    AutomationSession session{engine(), input, output};
};

TEST_F(AutomationSessionTest, FramesAndSecondsAnswerOnceTheirFramesHaveRun) {
    auto answers = Run("frames 3\nseconds 0.5\nframes 0\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_EQ(answers[1]["frame"], 18);  // 0.5 s at 1/30 s is 15 frames
    // Compares the whole object: with no frame to run, the answer carries neither a frame number
    // nor a time.
    EXPECT_EQ(answers[2], (nlohmann::ordered_json{{"ok", true}}));
}

// "seconds" counts unscaled frame time: at time scale 0, one second still runs 30 frames while the
// game's own clock stays at 0. Counting scaled time would never reach the end.
TEST_F(AutomationSessionTest, SecondsRunWhileTheGameIsPaused) {
    engine().SetTimeScale(0.0f);
    auto answers = Run("seconds 1\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["frame"], 30);
    EXPECT_DOUBLE_EQ(answers[0]["time"].get<double>(), 0.0);
}

TEST_F(AutomationSessionTest, BadArgumentsAnswerErrors) {
    const char* lines[] = {"frames", "frames -1", "frames 1.5", "frames 99999999999", "seconds soon", "tree a b",
                           "tree Nowhere", "prefs extra", "status now"};
    std::string script;
    for (const char* line : lines) script += std::string(line) + "\n";
    auto answers = Run(script);
    ASSERT_EQ(answers.size(), std::size(lines));
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_FALSE(answers[i]["ok"].get<bool>()) << lines[i];
        EXPECT_TRUE(answers[i]["error"].is_string()) << lines[i];
    }
    // A rejected "frames" or "seconds" must not run part of its request, so the engine is still at
    // frame 0 after all nine lines.
    EXPECT_EQ(engine().Time().frame, 0u);
}

TEST_F(AutomationSessionTest, TreeOfAPathShowsActivityAndComponents) {
    SceneObject& canvas = engine().CreateObject("Canvas");
    SceneObject& button = engine().CreateObject("Run Button", canvas);
    button.SetActive(false);
    // The quotes keep the space inside one argument. Unquoted, the path would split into two
    // words, which "tree" rejects like "tree a b" above.
    auto answers = Run("tree \"Canvas/Run Button\"\ntree\n");
    ASSERT_EQ(answers.size(), 2u);
    const auto& node = answers[0]["tree"];
    EXPECT_EQ(node["name"], "Run Button");
    EXPECT_EQ(node["path"], "Canvas/Run Button");
    EXPECT_EQ(node["active"], false);
    EXPECT_TRUE(node["components"].contains("Transform"));
    EXPECT_EQ(node["children"], nlohmann::ordered_json::array());
    // A bare "tree" answers with a root that wraps the scene: its first child is Canvas, whose
    // first child is the button. Being inactive doesn't leave an object out.
    EXPECT_EQ(answers[1]["tree"]["children"][0]["children"][0]["name"], "Run Button");
}

TEST_F(AutomationSessionTest, PrefsShowTypesAndValuesInWriteOrder) {
    SettingsStore& store = *engine().FindSystem<SettingsStore>();
    store.SetString("coins", "20000");
    store.SetInt("usedTheme", 0);
    // The most negative finite float is a hard case for the trip through JSON text: it is read
    // back as a double and must narrow to exactly the same float.
    store.SetFloat("masterVolume", std::numeric_limits<float>::lowest());
    auto answers = Run("prefs\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["prefs"]["coins"], (nlohmann::ordered_json{{"type", "string"}, {"value", "20000"}}));
    EXPECT_EQ(answers[0]["prefs"]["usedTheme"], (nlohmann::ordered_json{{"type", "int"}, {"value", 0}}));
    EXPECT_EQ(answers[0]["prefs"]["masterVolume"]["type"], "float");
    EXPECT_EQ(static_cast<float>(answers[0]["prefs"]["masterVolume"]["value"].get<double>()),
              std::numeric_limits<float>::lowest());
    std::vector<std::string> keys;
    for (const auto& item : answers[0]["prefs"].items()) keys.push_back(item.key());
    // Sorted keys would put masterVolume before usedTheme, so this order shows that writing order
    // is kept. Parsing into ordered_json matters here, since plain nlohmann::json sorts its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "usedTheme", "masterVolume"}));
}

TEST_F(AutomationSessionTest, LogReturnsOnlyNewLinesAndStatusIncludesProviders) {
    session.AddStatusProvider([](Json::Value& status) { status["state"] = "DashboardState"; });
    // Logged before the script starts, yet the first "log" still returns it. The second "log" then
    // finds nothing new.
    Log::Warning("first warning");
    auto answers = Run("log\nlog\nstatus\n");
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_EQ(answers[0]["log"].size(), 1u);
    EXPECT_EQ(answers[0]["log"][0]["level"], "warning");
    EXPECT_EQ(answers[0]["log"][0]["message"], "first warning");
    EXPECT_TRUE(answers[1]["log"].empty());
    EXPECT_EQ(answers[2]["status"]["state"], "DashboardState");
}

TEST(CommandLineTest, WordsQuotesAndNumbers) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  type \"Canvas/Name Field\"  \"Zoë \\\"Z\\\"\" ", {"type", "Canvas/Name Field", "Zoë \"Z\""}},
        {"# comment", {}},
        {"", {}},
        {"press \"\"", {"press", ""}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto words = SplitCommandLine(c.line, error);
        // Asks whether splitting succeeded, not whether there are words: a comment or an empty
        // line succeeds with an empty list, while an unclosed quote gives no result.
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(SplitCommandLine("type \"open", error));
    EXPECT_EQ(ParseWholeNumber("12"), 12);
    EXPECT_FALSE(ParseWholeNumber("12x"));
    // The whole text has to be a number, so a trailing letter or an empty string is refused rather
    // than read as 12 or 0.
    EXPECT_FALSE(ParseWholeNumber(""));
    EXPECT_EQ(ParseDecimal("0.5"), 0.5);
    EXPECT_FALSE(ParseDecimal("nan"));
}

// A recording keeps what acted, as written, failures included (replayed they fail the same way);
// a replay refuses acting commands from its script but plays its own.
TEST_F(AutomationSessionTest, ActingCommandsAreToldAndCanBeRefusedWhileLookingOnesAlwaysRun) {
    int pressed = 0;
    session.Register("poke", "poke [N]", [&pressed](const AutomationSession::Arguments& arguments) {
        if (!arguments.empty()) return CommandResult::Fail("poke takes nothing");
        ++pressed;
        return CommandResult::Ok();
    });
    std::vector<std::string> acted;
    session.SetActObserver([&acted](const std::string& line) { acted.push_back(line); });
    // Six lines give five answers, because the "#" line gets none. The fourth line fails before
    // the counter goes up, so pressed ends at 1 although two lines are told to the observer.
    auto answers = Run("poke\nstatus\nframes 1\n  poke  \"x\"\nnonsense\n# poke\n");
    EXPECT_EQ(acted, (std::vector<std::string>{"poke", "  poke  \"x\""}));
    EXPECT_EQ(pressed, 1);
    ASSERT_EQ(answers.size(), 5u);

    session.RefuseActing("a replay is playing");
    answers = Run("poke\nstatus\n");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["error"], "\"poke\" can't run now: a replay is playing");
    EXPECT_TRUE(answers[1]["ok"]);
    EXPECT_EQ(pressed, 1);
    // Replay goes past the refusal that stopped the same command in the script, and doesn't tell
    // the observer, so a replay can't record itself.
    EXPECT_TRUE(session.Replay("poke").ok);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(acted.size(), 2u);  // neither the refused line nor the replayed one
}

// What a recording may hold is what acts on the game: a line that looks, runs frames or ends the
// session (or names no command) is none of a replay's, and replaying it does nothing.
TEST_F(AutomationSessionTest, ARecordingHoldsOnlyActingCommands) {
    int pressed = 0;
    session.Register("poke", "poke", [&pressed](const AutomationSession::Arguments&) {
        ++pressed;
        return CommandResult::Ok();
    });
    const struct {
        const char* line;
        bool replayable;
        const char* why;
    } cases[] = {
        {"poke", true, ""},
        {"  poke \"x\"", true, ""},
        {"status", false, "\"status\", which no recording holds"},
        {"frames 5", false, "\"frames\", which no recording holds"},
        {"quit", false, "\"quit\", which no recording holds"},
        {"rm -rf /", false, "\"rm\", which is no command of this game"},
        {"", false, "a command line that is not one"},
        {"poke \"open", false, "a command line that is not one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string why;
        EXPECT_EQ(session.Replayable(c.line, why), c.replayable);
        EXPECT_EQ(why, c.why);
    }
    EXPECT_FALSE(session.Replay("quit").ok);
    EXPECT_FALSE(session.Replay("frames 3").ok);
    EXPECT_FALSE(engine().QuitRequested());
    EXPECT_EQ(pressed, 0);
}

} // namespace
