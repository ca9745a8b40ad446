/*
 * Checks that floats at the edges of their range survive the settings file and the JSON layer bit
 * for bit, and that converting a double refuses what rounds beyond the float range. One table of
 * extreme values feeds both round trips.
 */
#include "core/FloatText.h"
#include "settings/Json.h"
#include "settings/SettingsFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace platform;

namespace {

// Compares bytes because == treats -0.0 and 0.0 as equal, and a lost sign must be noticed.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

const float k_Extremes[] = {
    std::numeric_limits<float>::lowest(),       std::numeric_limits<float>::max(),
    std::nextafter(std::numeric_limits<float>::max(), 0.0f), std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(),          -0.0f,
    0.1f,                                       -12.5f,
};

TEST(SettingsFileTest, ExtremeFloatsComeBackExactly) {
    testing_support::TempDirectory directory;
    SettingsFile file(directory.Path() / "settings.json");
    SettingEntries entries;
    for (size_t i = 0; i < std::size(k_Extremes); ++i) entries.emplace_back("f" + std::to_string(i), SettingValue::Float(k_Extremes[i]));
    ASSERT_TRUE(file.Save(entries));

    SettingsFile::LoadResult loaded = file.Load();
    // Shows that the values came from the main file and not from a backup.
    EXPECT_EQ(loaded.source, SettingsFile::Source::Main);
    ASSERT_EQ(loaded.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(SameBits(loaded.entries[i].second.floatValue, k_Extremes[i])) << k_Extremes[i];
    }
}

TEST(SettingsFileTest, JsonFloatsReadBackExactly) {
    for (float value : k_Extremes) {
        Json::Value object = Json::Value::object();
        object["x"] = Json::Float(value);
        auto parsed = Json::Parse(Json::Write(object));
        ASSERT_TRUE(parsed);
        // Not one of the tested values, so a read that leaves it untouched fails the comparison.
        float read = 1.0f;
        EXPECT_TRUE(Json::Read(*parsed, "x", read)) << Json::Write(object);
        EXPECT_TRUE(SameBits(read, value)) << value;
    }
}

TEST(SettingsFileTest, DecimalsBeyondTheFloatRangeAreRefused) {
    const double max = std::numeric_limits<float>::max();
    // The gap above the largest float is 2^104. A quarter of it rounds back down to that float;
    // exactly half is a tie that rounds up to 2^128, out of range, and is refused.
    const double halfStep = std::ldexp(1.0, 103);  // half the gap between the largest float and the next power
    float out = 0.0f;
    EXPECT_TRUE(FloatFromDouble(max + halfStep / 2, out));
    EXPECT_EQ(out, std::numeric_limits<float>::max());
    EXPECT_TRUE(FloatFromDouble(-(max + halfStep / 2), out));
    EXPECT_EQ(out, std::numeric_limits<float>::lowest());
    EXPECT_FALSE(FloatFromDouble(max + halfStep, out));
    EXPECT_FALSE(FloatFromDouble(1e39, out));
    EXPECT_FALSE(FloatFromDouble(std::nan(""), out));
}

} // namespace
