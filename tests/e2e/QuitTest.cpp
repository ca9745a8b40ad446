#include "platform/settings/SettingsFile.h"
#include "support/RunnerProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::RunnerProcess;

constexpr const char* k_NotNow = "press \"States/DashboardState/Alert Popup/Card/Not Now\"\nseconds 1\n";
// A run with coins taken up (its status says how many): quitting must not credit them.
constexpr const char* k_RunWithCoins = "begin-run 3\nseconds 12\nstatus\n";

// The saved game as the next start reads it: whole, or not.
platform::SettingEntries Saved(const std::filesystem::path& data, bool& whole) {
    platform::SettingsFile file(data / "settings.json");
    platform::SettingsFile::LoadResult loaded = file.Load();
    whole = loaded.source == platform::SettingsFile::Source::Main;
    return loaded.entries;
}

std::string StringOf(const platform::SettingEntries& entries, const std::string& key) {
    for (const auto& [name, value] : entries) {
        if (name == key) return value.stringValue;
    }
    return {};
}

// Every way out of the game ends it between two frames and leaves the saved game whole, with what was
// saved in it: Escape on the main menu asks "Quit?", the settings have a quit button that asks the
// same, Ctrl+Q quits from any screen (a run included) as closing the window does. A run in progress is
// not credited, as with the pause menu's quit.
TEST(QuitTest, EveryWayOutEndsTheGameWithTheSaveWholeAndARunUncredited) {
    const struct Case {
        const char* name;
        std::string script;
        bool window;
    } cases[] = {
        {"Escape on the main menu, then Quit by the keys",
         std::string(k_NotNow) + "key Escape\nframes 2\nkey Right\nframes 1\nkey Right\nframes 1\nkey Enter\nframes 2\n", false},
        {"the settings' quit button",
         std::string(k_NotNow) + "press Dashboard/settingsButton\n"
                                 "slide \"Popups/settingsPopup/Panel/musicSlider Row/musicSlider\" 0.5\n"
                                 "press Popups/settingsPopup/Panel/quitButton\nframes 2\n"
                                 "press Popups/quitConfirmation/Panel/quitButton\nframes 2\n",
         false},
        {"Ctrl+Q in a run", std::string(k_NotNow) + k_RunWithCoins + "window key Ctrl+Q\nframes 2\n", true},
        {"the automation's quit in a run", std::string(k_NotNow) + k_RunWithCoins + "quit\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDirectory data;
        std::vector<std::string> arguments{"--script", "-", "--data-dir", data.Path().string()};
        if (!c.window) arguments.insert(arguments.begin(), "--headless");
        // What comes after the quit is never answered.
        auto result = RunnerProcess::Run(arguments, "seconds 3\n" + c.script + "prefs\nseconds 30\nprefs\n");
        if (result.errors.find("no window could be opened") != std::string::npos) GTEST_SKIP() << result.errors;
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        for (const std::string& line : result.lines) {
            EXPECT_EQ(line.find("\"prefs\""), std::string::npos) << line;
            EXPECT_EQ(line.find("\"ok\":false"), std::string::npos) << line;
            if (size_t run = line.find("\"run\":{"); run != std::string::npos) {
                EXPECT_EQ(line.find("\"coins\":0,", run), std::string::npos) << "the run took up no coins: " << line;
            }
        }
        bool whole = false;
        platform::SettingEntries saved = Saved(data.Path(), whole);
        EXPECT_TRUE(whole);
        EXPECT_EQ(StringOf(saved, "coins"), "20000") << "a new save's coins, and nothing from a run";
        EXPECT_EQ(StringOf(saved, "FIRST"), "YES");
    }
}

} // namespace
