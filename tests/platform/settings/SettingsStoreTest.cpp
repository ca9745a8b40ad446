/*
 * Checks the settings store as its callers use it: set values, flush, then open a second store on
 * the same path and read them back. Inner blocks end the first store's life before the next opens
 * the file. Further tests damage or block the files between those steps and look at the values,
 * the log and the files set aside. The log capture belongs to the fixture, so it covers the whole
 * test.
 */
#include "core/Log.h"
#include "settings/SettingsStore.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

using namespace platform;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { Log::SetEcho(false); }
    std::filesystem::path File() const { return m_Dir.Path() / "settings.json"; }
    testing_support::TempDirectory m_Dir;
    LogCapture m_Log;
};

// Bitwise, so that -0.0 read back as 0.0 counts as a loss; == would accept it.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

TEST_F(SettingsStoreTest, AnyStringRoundTrips) {
    // The explicit length of 10 keeps the text behind the embedded nul, where a plain literal
    // would end. The row after it is not valid UTF-8 and still has to come back byte for byte.
    const std::string cases[] = {
        "",
        "Tiny Cat",
        "line one\nline two\r\n",
        "quotes \" and \\ backslashes",
        "Zoë — 東京 🏃",
        std::string("nul\0inside", 10),
        "\xff\xfe invalid UTF-8 \xc3",
        "Tiny Cat,Trash Cat:Party Hat",
    };
    {
        SettingsStore store(File());
        for (size_t i = 0; i < std::size(cases); ++i) store.SetString("s" + std::to_string(i), cases[i]);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore reopened(File());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reopened.GetString("s" + std::to_string(i)), cases[i]) << "case " << i;
    }
}

TEST_F(SettingsStoreTest, EveryFloatAndIntRoundTripsExactly) {
    // JSON numbers can't express the infinities and NaN, yet the store must return them too.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -80.0f};
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    {
        SettingsStore store(File());
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore reopened(File());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The fallback is none of the tested values, so a key that was lost can't pass for one
        // that was read.
        float value = reopened.GetFloat("f" + std::to_string(i), 12345.0f);
        // NaN needs its own branch: only being NaN is required, not the same bit pattern.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_TRUE(SameBits(value, floats[i])) << "case " << i << ": " << value;
        }
    }
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 7), ints[i]);
}

TEST_F(SettingsStoreTest, KeysKeepTheOrderTheyWereFirstWritten) {
    SettingsStore store(File());
    store.SetString("coins", "20000");
    store.SetInt("usedCharacter", 0);
    store.SetFloat("masterVolume", 0.5f);
    // Setting an existing key changes its value in place: "coins" stays first and there are three
    // entries, not four.
    store.SetString("coins", "19000");
    ASSERT_TRUE(store.Flush());
    SettingsStore reopened(File());
    ASSERT_EQ(reopened.Entries().size(), 3u);
    EXPECT_EQ(reopened.Entries()[0].first, "coins");
    EXPECT_EQ(reopened.Entries()[0].second, SettingValue::String("19000"));
    EXPECT_EQ(reopened.Entries()[1].first, "usedCharacter");
    EXPECT_EQ(reopened.Entries()[2].first, "masterVolume");
}

TEST_F(SettingsStoreTest, MissingKeysAndOtherTypesReadAsTheFallback) {
    SettingsStore store;
    store.SetString("coins", "12");
    // The stored text "12" is not converted to a number; a type mismatch reads like a missing key.
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetFloat("nothing"), 0.0f);
    EXPECT_EQ(store.GetString("nothing"), "");
    EXPECT_EQ(store.TypeOf("coins"), SettingValue::Type::String);
    EXPECT_FALSE(store.TypeOf("nothing"));
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllAreWrittenByTheNextFlush) {
    {
        SettingsStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        // Removing "b" from the middle must not disturb lookups of the keys behind it.
        EXPECT_EQ(store.GetInt("c"), 3);
        ASSERT_TRUE(store.Flush());
    }
    {
        SettingsStore store(File());
        EXPECT_EQ(store.Entries().size(), 2u);
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
    }
    // A new store shows that the emptied state reached the disk, and that the deleted values don't
    // return from the backup.
    EXPECT_TRUE(SettingsStore(File()).Entries().empty());
}

TEST_F(SettingsStoreTest, ACorruptMainFileFallsBackToTheBackupAndIsKeptAside) {
    {
        SettingsStore store(File());
        store.SetString("coins", "100");
        ASSERT_TRUE(store.Flush());
        store.SetString("coins", "200");
        ASSERT_TRUE(store.Flush());  // the "100" file is now the backup
    }
    // Cut off in the middle of a key, as an interrupted write would leave it.
    std::ofstream(File(), std::ios::trunc) << "{\"format\":\"vontels-runner settings\",\"entr";
    SettingsStore store(File());
    // The backup is one flush behind, so the value 200 is lost and 100 comes back.
    EXPECT_EQ(store.GetString("coins"), "100");
    EXPECT_TRUE(m_Log.Contains("can't be used", LogLevel::Error));
    EXPECT_TRUE(m_Log.Contains("restored from the backup", LogLevel::Warning));
    int damaged = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir.Path())) {
        // Comparing with 0 demands that the name starts with this text, so only copies of the main
        // file count, not those of a backup.
        if (entry.path().filename().string().find("settings.json.damaged-") == 0) ++damaged;
    }
    EXPECT_EQ(damaged, 1);
    // The next flush writes a fresh main file and leaves the good backup in place.
    store.SetString("coins", "300");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(File()).GetString("coins"), "300");
}

TEST_F(SettingsStoreTest, AFileEditedByHandFailsItsChecksum) {
    {
        SettingsStore store(File());
        store.SetString("coins", "100");
        ASSERT_TRUE(store.Flush());
    }
    std::ifstream in(File());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Swaps in a value of the same length, so the file remains valid JSON and only the checksum
    // can reveal the change.
    text.replace(text.find("\"100\""), 5, "\"999\"");
    std::ofstream(File(), std::ios::trunc) << text;
    SettingsStore store(File());
    // With a single flush there was no earlier file to become a backup, so the store starts
    // without the key.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(m_Log.Contains("checksum", LogLevel::Error));
}

TEST_F(SettingsStoreTest, AnUnwritableFolderFailsTheFlushAndKeepsTheValues) {
    // The parent of the settings path is a plain file, so the folder can't be made.
    std::filesystem::path blocked = m_Dir.Path() / "blocked";
    std::ofstream(blocked) << "a file where a folder should be";
    SettingsStore store(blocked / "settings.json");
    store.SetInt("premium", 20);
    EXPECT_FALSE(store.Flush());
    // The change stays marked as unflushed after the failure, so a later flush still has it to
    // write, and reads go on returning the value from memory.
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(store.GetInt("premium"), 20);
    EXPECT_TRUE(m_Log.Count(LogLevel::Error) >= 1);
}

} // namespace
