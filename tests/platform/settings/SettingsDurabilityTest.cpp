/*
 * Checks that saved settings survive kills, failing disks and damaged files. One test forks a
 * child that flushes without pause, kills it at a varying moment and compares what is on disk with
 * what the child reported through a pipe. Others inject a failing sync call or block the backup's
 * place. The fuzz fixture puts damaged text in the main file beside a good backup, and the value
 * of "coins" then tells which of the two was loaded.
 */
#include "core/Log.h"
#include "core/Random.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace platform;

namespace {

// One number is spread over this many keys, a string and a float, so a file mixed from two states
// shows up as a disagreement.
constexpr int k_Keys = 24;

// One complete state of the store: every key holds the same generation number.
void WriteState(SettingsStore& store, int32_t generation) {
    for (int k = 0; k < k_Keys; ++k) store.SetInt("key" + std::to_string(k), generation);
    store.SetString("label", "generation " + std::to_string(generation));
    store.SetFloat("volume", static_cast<float>(generation) * 0.25f);
}

// The generation the store holds, or -1 when its keys disagree (a mix of two states).
int32_t ReadGeneration(const SettingsStore& store) {
    // A store that was never flushed counts as generation 0, which keeps it apart from the -1 of a
    // mixed one.
    if (!store.HasKey("key0")) return 0;
    int32_t generation = store.GetInt("key0");
    for (int k = 1; k < k_Keys; ++k) {
        // The fallback -2 matches no generation ever written, so a missing key is reported as a
        // mix.
        if (store.GetInt("key" + std::to_string(k), -2) != generation) return -1;
    }
    if (store.GetString("label") != "generation " + std::to_string(generation)) return -1;
    if (store.GetFloat("volume") != static_cast<float>(generation) * 0.25f) return -1;
    return generation;
}

// Runs in the forked child and ends only by the kill or by _exit, which skips the exit handlers
// and stream buffers inherited from the test process. Numbering goes on from the state on disk, so
// generations keep rising from round to round. Code 3 means a failed flush, code 4 a failed
// report.
[[noreturn]] void FlushForever(const std::filesystem::path& file, int reportFd) {
    Log::SetEcho(false);
    SettingsStore store(file);
    int32_t generation = ReadGeneration(store);
    for (;;) {
        WriteState(store, ++generation);
        if (!store.Flush()) _exit(3);
        // Reported only once the flush has returned: this state must survive the kill.
        if (write(reportFd, &generation, sizeof(generation)) != sizeof(generation)) _exit(4);
    }
}

TEST(SettingsDurabilityTest, KilledWhileFlushingLeavesACompleteEarlierOrLaterState) {
    Log::SetEcho(false);
    testing_support::TempDirectory dir;
    std::filesystem::path file = dir.Path() / "settings.json";
    Random random;
    random.Seed(2026);
    int32_t confirmed = 0;
    int kills = 0;
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FlushForever(file, fds[1]);
        }
        // The parent must drop its copy of the write end. Otherwise the read loop below would
        // never see the end of the pipe and would hang once the child is dead.
        close(fds[1]);
        // A delay of up to 4 ms lets the kill land at different points, even before the child's
        // first flush. The seed fixes the delays, though not the exact point reached.
        usleep(static_cast<useconds_t>(random.Range(0, 4000)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting here guarantees that the child is gone before the file is opened again, so
        // nothing else is writing to it.
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++kills;
        ASSERT_FALSE(WIFEXITED(status)) << "the child stopped by itself with code " << WEXITSTATUS(status);
        // The loop below drains the pipe and keeps the last number. If the child died before
        // reporting, nothing is read and the value from the previous round stands.
        int32_t reported = 0;
        while (read(fds[0], &reported, sizeof(reported)) == sizeof(reported)) confirmed = reported;
        close(fds[0]);

        LogCapture capture;
        SettingsStore reopened(file);
        int32_t found = ReadGeneration(reopened);
        ASSERT_NE(found, -1) << "round " << round << ": a mix of two states";
        // Every confirmed flush is there; at most the one in flight when the kill came is newer.
        ASSERT_GE(found, confirmed) << "round " << round << ": a confirmed state was lost";
        // The child can die after its flush took effect but before the report. With 41 confirmed,
        // 42 may be on disk; 43 can't be, because 42 is reported before 43 is begun.
        ASSERT_LE(found, confirmed + 1) << "round " << round;
        // The message is built only when the check fails, and then there is at least one line, so
        // front() is not called on an empty list.
        ASSERT_EQ(capture.Count(LogLevel::Error), 0u) << "round " << round << ": " << capture.Lines().front().message;
        // A state found but not reported becomes the new baseline, since the next child counts on
        // from it.
        confirmed = found;
    }
    EXPECT_EQ(kills, 300);
    // Guards against a run in which every child was killed too early to flush anything.
    EXPECT_GT(confirmed, 0);
}

// A disk on which flushing one kind of file (S_IFREG, S_IFDIR) fails, as a failing disk's does.
template <mode_t Kind>
int FailSyncOf(int fd) {
    struct stat info {};
    // Other kinds of file go to the real fsync. Making the kind a template argument yields a plain
    // function for each, which can be passed as a sync call without any state.
    if (fstat(fd, &info) == 0 && (info.st_mode & S_IFMT) == Kind) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

TEST(SettingsDurabilityTest, ASaveThatIsNotOnDiskIsNotReportedAsDone) {
    // The file is synced before it takes the main name, so a failure there leaves "old". The
    // folder is synced after the rename, so "new" is already in place, yet the save must still
    // return false because the rename may not last.
    const struct {
        const char* name;
        SettingsFile::SyncCall sync;
        const char* logged;
        const char* onDisk;  // what the main file holds afterwards
    } cases[] = {
        {"the file's flush fails", FailSyncOf<S_IFREG>, "could not be written to disk", "old"},
        {"the folder's flush fails", FailSyncOf<S_IFDIR>, "could not be synced", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDirectory dir;
        std::filesystem::path path = dir.Path() / "settings.json";
        ASSERT_TRUE(SettingsFile(path).Save({{"coins", SettingValue::String("old")}}));
        LogCapture capture;
        EXPECT_FALSE(SettingsFile(path, c.sync).Save({{"coins", SettingValue::String("new")}}));
        EXPECT_TRUE(capture.Contains(c.logged, LogLevel::Error));
        EXPECT_EQ(SettingsFile(path).Load().entries.at(0).second.stringValue, c.onDisk);
        for (const char* leftover : {".tmp", ".bak.new"}) EXPECT_FALSE(std::filesystem::exists(path.string() + leftover));
    }
}

TEST(SettingsDurabilityTest, ABackupThatCannotBeReplacedLeavesNoStagedCopy) {
    testing_support::TempDirectory dir;
    std::filesystem::path path = dir.Path() / "settings.json";
    ASSERT_TRUE(SettingsFile(path).Save({{"coins", SettingValue::String("old")}}));
    // A folder that is not empty can't be renamed over.
    std::filesystem::create_directory(path.string() + ".bak");
    std::ofstream(path.string() + ".bak/inside") << "x";
    LogCapture capture;
    // A stale backup costs only a warning: the save succeeds because the main file was written.
    EXPECT_TRUE(SettingsFile(path).Save({{"coins", SettingValue::String("new")}}));
    EXPECT_TRUE(capture.Contains("could not be refreshed", LogLevel::Warning));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".bak.new"));
    EXPECT_EQ(SettingsFile(path).Load().entries.at(0).second.stringValue, "new");
}

// Known states for the loader fuzzing: the backup holds "old", the main file would hold "new".
SettingEntries StateNamed(const std::string& name) {
    return {{"coins", SettingValue::String(name)}, {"usedTheme", SettingValue::Int(2)},
            {"masterVolume", SettingValue::Float(-3.5f)}, {"characters", SettingValue::String("Tiny Cat,Rubbish Raccoon")}};
}

class SettingsLoaderFuzzTest : public ::testing::Test {
protected:
    SettingsLoaderFuzzTest() { Log::SetEcho(false); }

    // Writes `mainText` as the main file over a good backup and opens the store.
    std::string LoadWithMain(const std::string& mainText, LogCapture& capture) {
        std::filesystem::remove_all(m_Dir.Path() / "case");
        std::filesystem::create_directories(m_Dir.Path() / "case");
        std::filesystem::path file = m_Dir.Path() / "case" / "settings.json";
        std::ofstream(file.string() + ".bak", std::ios::binary) << SettingsFile::Encode(StateNamed("old"));
        std::ofstream(file, std::ios::binary) << mainText;
        // Cleared just before the load, so callers see only messages from this one.
        capture.Clear();
        SettingsStore store(file);
        return store.GetString("coins", "<none>");
    }

    testing_support::TempDirectory m_Dir;
};

TEST_F(SettingsLoaderFuzzTest, TruncatedFilesFallBackToTheBackup) {
    std::string good = SettingsFile::Encode(StateNamed("new"));
    LogCapture capture;
    // Tries every proper prefix, beginning with the empty file. Decode is asked directly whether
    // the text is still intact, and that answer sets which state the store must load.
    for (size_t length = 0; length < good.size(); ++length) {
        std::string truncated = good.substr(0, length);
        SettingEntries decoded;
        std::string reason;
        bool intact = SettingsFile::Decode(truncated, decoded, reason);
        std::string coins = LoadWithMain(truncated, capture);
        if (intact) {
            // Only the final newline was cut: the file is still complete.
            ASSERT_EQ(coins, "new") << length;
        } else {
            ASSERT_EQ(coins, "old") << "length " << length;
            ASSERT_TRUE(capture.Contains("can't be used", LogLevel::Error)) << length;
        }
    }
}

TEST_F(SettingsLoaderFuzzTest, RandomBytesAndFlippedBitsNeverCrashAndUseTheBackup) {
    std::string good = SettingsFile::Encode(StateNamed("new"));
    Random random;
    random.Seed(77);
    LogCapture capture;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // Even rounds use up to 599 random bytes; odd rounds flip one to three bits of a good
        // file.
        if (round % 2 == 0) {
            int length = random.Range(0, 600);
            for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(random.Range(0, 256)));
        } else {
            text = good;
            int flips = random.Range(1, 4);
            for (int i = 0; i < flips; ++i) {
                size_t at = static_cast<size_t>(random.Range(0, static_cast<int32_t>(text.size())));
                // Two flips may hit the same bit and cancel out, which leaves the good text and so
                // has to load as "new".
                text[at] = static_cast<char>(text[at] ^ (1 << random.Range(0, 8)));
            }
        }
        SettingEntries decoded;
        std::string reason;
        bool intact = SettingsFile::Decode(text, decoded, reason);
        std::string coins = LoadWithMain(text, capture);
        // A flip in white space leaves an intact file; anything else must be caught.
        ASSERT_EQ(coins, intact ? "new" : "old") << "round " << round;
        if (!intact) {
            ASSERT_TRUE(capture.Contains("can't be used", LogLevel::Error)) << round;
        }
    }
}

TEST_F(SettingsLoaderFuzzTest, WellFormedJsonOfTheWrongShapeIsRejected) {
    // All of these parse as JSON, so the refusal has to come from the checks on content and not
    // from the parser.
    const char* cases[] = {
        "[]",
        "{}",
        "null",
        R"({"format":"vontels-runner settings","version":2,"checksum":"0","entries":[]})",
        R"({"format":"something else","version":1,"checksum":"0","entries":[]})",
    };
    LogCapture capture;
    for (const char* text : cases) EXPECT_EQ(LoadWithMain(text, capture), "old") << text;
}

TEST_F(SettingsLoaderFuzzTest, BothFilesDamagedStartsEmptyAndKeepsBothAside) {
    // Written directly rather than through LoadWithMain, which would supply a good backup.
    std::filesystem::path file = m_Dir.Path() / "settings.json";
    std::ofstream(file) << "garbage";
    std::ofstream(file.string() + ".bak") << "more garbage";
    LogCapture capture;
    SettingsStore store(file);
    EXPECT_TRUE(store.Entries().empty());
    // One error for each unusable file.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir.Path())) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
    }
    EXPECT_EQ(aside, 2);
}

} // namespace
