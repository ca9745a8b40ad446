/*
 * Starts the game twice on one data directory, with the same script but different seeds. The first
 * start must find no save and write a complete one, whose stored values are checked key by key.
 * The second must read that save and answer with the same preferences. The order matters, since
 * the second start depends on what the first left on disk.
 */
#include "platform/core/FloatText.h"
#include "support/RunnerProcess.h"
#include "support/ScriptAnswers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using testing_support::RunnerProcess;

namespace {

using Answers = testing_support::ScriptAnswers;

// The answer holds the number as a double, and the conversion has to report that it fits a float.
// A failure is recorded without stopping the caller, which still gets a value back.
float StoredFloat(const ordered_json& entry) {
    float value = 0.0f;
    EXPECT_TRUE(platform::FloatFromDouble(entry["value"].get<double>(), value));
    return value;
}

TEST(FirstStartTest, WritesACompleteNewSaveAndTheNextStartReadsIt) {
    testing_support::TempDirectory data;
    // Past the splash, which opens the main scene within 2.5 seconds.
    const std::string script = "seconds 3\nstatus\nprefs\nlog\nquit\n";

    auto firstRun = RunnerProcess::RunScript(data.Path(), script, {"--seed", "7"});
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.errors;
    Answers first(firstRun);
    EXPECT_EQ(first["status"]["state"], "DashboardState") << first.text;
    EXPECT_EQ(first["status"]["scene"], ordered_json::array({"Dashboard"}));
    EXPECT_TRUE(first.Logged("No saved game yet: starting a new one")) << first.text;
    // The main scene reads the new save again, silently: the log tells one story.
    EXPECT_FALSE(first.Logged("Reading the saved game")) << first.text;

    const ordered_json& prefs = first["prefs"];
    // The ordered JSON type keeps keys as they came in the answer, so this compares their order as
    // well as their names; the plain type would sort them.
    std::vector<std::string> keys;
    for (auto it = prefs.begin(); it != prefs.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "premium", "previousName", "usedCharacter", "usedTheme",
                                              "masterVolume", "musicVolume", "masterSFXVolume", "characters",
                                              "characterAccessories", "themes", "consumables", "highscores", "missions",
                                              "missionsType0", "missions0", "missionsType1", "missions1", "FIRST"}));
    // The missions are not in this table because they are drawn by the seed; only their starting
    // state is checked further down. Coins and premium are stored as strings, not as ints.
    const std::vector<std::pair<std::string, ordered_json>> values = {
        {"coins", {{"type", "string"}, {"value", "20000"}}},
        {"premium", {{"type", "string"}, {"value", "20"}}},
        {"previousName", {{"type", "string"}, {"value", "Tiny Cat"}}},
        {"usedCharacter", {{"type", "int"}, {"value", 0}}},
        {"usedTheme", {{"type", "int"}, {"value", 0}}},
        {"characters", {{"type", "string"}, {"value", "Tiny Cat"}}},
        {"characterAccessories", {{"type", "string"}, {"value", ""}}},
        {"themes", {{"type", "string"}, {"value", "Day Mode"}}},
        {"consumables", {{"type", "int"}, {"value", 0}}},
        {"highscores", {{"type", "int"}, {"value", 0}}},
        {"missions", {{"type", "int"}, {"value", 2}}},
        {"FIRST", {{"type", "string"}, {"value", "YES"}}},
    };
    for (const auto& [key, expected] : values) EXPECT_EQ(prefs[key], expected) << key;
    for (const char* volume : {"masterVolume", "musicVolume", "masterSFXVolume"}) {
        EXPECT_EQ(prefs[volume]["type"], "float");
        // A fresh installation takes the mixer's levels, 0 dB.
        EXPECT_EQ(StoredFloat(prefs[volume]), 0.0f) << volume;
    }
    for (const char* mission : {"missions0", "missions1"}) {
        // A mission's state is JSON text inside a string preference, so it has to be parsed a
        // second time.
        auto state = ordered_json::parse(prefs[mission]["value"].get<std::string>());
        EXPECT_EQ(state["progress"], 0.0) << mission;
        EXPECT_GE(state["reward"].get<int>(), 1) << mission;
    }

    // Another seed would draw other missions for a new save; reading keeps the stored ones.
    auto secondRun = RunnerProcess::RunScript(data.Path(), script, {"--seed", "8"});
    ASSERT_EQ(secondRun.exitCode, 0) << secondRun.errors;
    Answers second(secondRun);
    EXPECT_TRUE(second.Logged("Reading the saved game")) << second.text;
    EXPECT_FALSE(second.Logged("No saved game yet: starting a new one"));
    // Compares the whole object, the drawn missions included: had seed 8 drawn them afresh, they
    // could differ here.
    EXPECT_EQ(second["prefs"], prefs);
    EXPECT_EQ(second["status"]["state"], "DashboardState");
    // A single warning or error in the second start's log fails the test.
    for (const auto& line : second["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
}

} // namespace
