#include "platform/settings/SettingsFile.h"
#include "support/RunnerProcess.h"
#include "support/ScriptAnswers.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

using platform::SettingEntries;
using platform::SettingsFile;
using platform::SettingValue;
using testing_support::RunnerProcess;
using testing_support::ScriptAnswers;

namespace {

namespace fs = std::filesystem;

// Past the splash into the main scene, then a run begun and left to set off.
const std::string k_Script = "seconds 3\nbegin-run 7\nframes 200\nstatus\ntree Player/CharacterCollider\nlog\nquit\n";

class HostileSaveTest : public ::testing::Test {
protected:
    // A save as the game writes it at its first start, read once for every case.
    static void SetUpTestSuite() {
        testing_support::TempDirectory first;
        RunnerProcess::RunScript(first.Path(), "seconds 3\nquit\n");
        s_Save = SettingsFile(first.Path() / "settings.json").Load().entries;
    }

public:
    static SettingEntries With(const std::string& key, SettingValue value) {
        SettingEntries entries = s_Save;
        for (auto& [name, held] : entries) {
            if (name == key) held = value;
        }
        return entries;
    }
    fs::path File() const { return m_Data.Path() / "settings.json"; }

    static SettingEntries s_Save;
    testing_support::TempDirectory m_Data;
};

SettingEntries HostileSaveTest::s_Save;

void Write(const fs::path& path, const SettingEntries& entries) { ASSERT_TRUE(SettingsFile(path).Save(entries)); }

int DamagedFiles(const fs::path& folder) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found += entry.path().filename().string().find("settings.json.damaged-") == 0 ? 1 : 0;
    }
    return found;
}

// Every kind of damage ends as damage does: the file is moved aside (or the value corrected), the reason
// is logged, the backup or a new save is used, and a run can begin.
TEST_F(HostileSaveTest, EveryHostileFileStartsTheGameWithTheDamageAsideOrCorrected) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> prepare;  // makes the save at `file`
        const char* logged;     // part of the warning or error that says what was wrong
        bool movedAside;        // else corrected in place
        const char* character;  // the character the record selects afterwards
    };
    const Case cases[] = {
        {"nesting 100,000 levels deep",
         [](const fs::path& file) {
             std::ofstream(file) << std::string(100000, '[') << std::string(100000, ']');
             Write(file.string() + ".bak", s_Save);
         },
         "nests deeper", true, "Tiny Cat"},
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a named pipe", true,
         "Tiny Cat"},
        {"a link to an endless file", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "a device",
         true, "Tiny Cat"},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file, file); }, "can't be opened", true,
         "Tiny Cat"},
        {"a folder",
         [](const fs::path& file) {
             fs::create_directory(file);
             std::ofstream(file / "inside") << "x";
         },
         "a folder", true, "Tiny Cat"},
        {"a 300 MB file",
         [](const fs::path& file) {
             std::ofstream(file) << "{";
             fs::resize_file(file, 300u << 20);
         },
         "far more than any saved game", true, "Tiny Cat"},
        {"a selected character beyond the list",
         [](const fs::path& file) { Write(file, With("usedCharacter", SettingValue::Int(99))); },
         "\"usedCharacter\" 99 does not select", false, "Tiny Cat"},
        {"a negative selected character",
         [](const fs::path& file) { Write(file, With("usedCharacter", SettingValue::Int(-1))); },
         "\"usedCharacter\" -1 does not select", false, "Tiny Cat"},
        {"a selected theme beyond the list",
         [](const fs::path& file) { Write(file, With("usedTheme", SettingValue::Int(99))); },
         "\"usedTheme\" 99 does not select", false, "Tiny Cat"},
        {"characters the game does not have",
         [](const fs::path& file) { Write(file, With("characters", SettingValue::String("Nobody,Rusty Fox"))); },
         "\"usedCharacter\" 0 does not select", false, "Rusty Fox"},
        {"only characters the game does not have",
         [](const fs::path& file) { Write(file, With("characters", SettingValue::String("Nobody"))); },
         "\"usedCharacter\" 0 does not select", false, "Tiny Cat"},
        {"themes the game does not have",
         [](const fs::path& file) { Write(file, With("themes", SettingValue::String("Nowhere"))); },
         "\"usedTheme\" 0 does not select", false, "Tiny Cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Data.Path());
        fs::create_directory(m_Data.Path());
        c.prepare(File());
        if (HasFatalFailure()) return;

        auto result = RunnerProcess::RunScript(m_Data.Path(), k_Script, {"--seed", "7"});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        ScriptAnswers answers(result);
        EXPECT_EQ(answers["status"]["run"]["moving"], true) << answers.text;
        EXPECT_TRUE(answers.LoggedPart(c.logged, c.movedAside ? "error" : "warning")) << answers.text;
        EXPECT_EQ(DamagedFiles(m_Data.Path()), c.movedAside ? 1 : 0);
        // Nothing hostile stands in the save's place: a save, or none yet when the backup was used.
        auto left = fs::symlink_status(File()).type();
        EXPECT_TRUE(left == fs::file_type::regular || left == fs::file_type::not_found);
        EXPECT_FALSE(fs::exists(File().string() + ".bak.new"));

        // The run is made of the character the record selects now.
        std::vector<std::string> runners;
        for (const auto& child : answers["tree"]["children"]) {
            if (child["components"].contains("Character")) runners.push_back(child["components"]["Character"]["characterName"]);
        }
        EXPECT_EQ(runners, std::vector<std::string>{c.character});
    }
}

} // namespace
