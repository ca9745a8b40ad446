/*
 * Checks the JSON layer's contract: floats survive a write and a parse unchanged, bad text yields
 * an empty result with a message, and typed reads return false when the value doesn't fit. It also
 * pins the nesting limit and the handling of text that is not UTF-8.
 */
#include "settings/Json.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Json;

namespace {

TEST(JsonTest, RecordsKeepMemberOrderAndWriteFloatsInShortExactForm) {
    Json::Value record = Json::Value::object();
    // Widened to double, 0.1f would print as 0.10000000149011612; the wrapper has to yield the
    // short form that still reads back as the same float.
    record["progress"] = Json::Float(0.1f);
    record["max"] = Json::Float(500.0f);
    record["reward"] = 3;
    EXPECT_EQ(Json::Write(record), R"({"progress":0.1,"max":500.0,"reward":3})");

    const float cases[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::lowest(), 1e-45f, 123456.7f};
    for (float value : cases) {
        auto parsed = Json::Parse(Json::Write(Json::Value::array({Json::Float(value)})));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(static_cast<float>((*parsed)[0].get<double>()), value);
    }
    // JSON has no number for infinity, so it becomes null.
    EXPECT_TRUE(Json::Float(std::numeric_limits<float>::infinity()).is_null());
}

TEST(JsonTest, ParsingReportsErrorsInsteadOfThrowingAndReadsAreTyped) {
    std::string error;
    EXPECT_FALSE(Json::Parse("{\"progress\": 1,", &error));
    EXPECT_FALSE(error.empty());

    auto parsed = Json::Parse(R"({"progress": 2, "max": 1e3, "reward": 1.5, "name": "x", "big": 1e39})");
    ASSERT_TRUE(parsed);
    float progress = 0, max = 0, big = 0;
    int32_t reward = 0, whole = 0;
    std::string name;
    EXPECT_TRUE(Json::Read(*parsed, "progress", progress));
    EXPECT_TRUE(Json::Read(*parsed, "max", max));
    EXPECT_FLOAT_EQ(max, 1000.0f);
    EXPECT_FALSE(Json::Read(*parsed, "reward", reward));  // not a whole number
    EXPECT_TRUE(Json::Read(*parsed, "progress", whole));
    EXPECT_FALSE(Json::Read(*parsed, "name", reward));
    EXPECT_TRUE(Json::Read(*parsed, "name", name));
    EXPECT_FALSE(Json::Read(*parsed, "missing", name));
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38.
    EXPECT_FALSE(Json::Read(*parsed, "big", big));
    EXPECT_FALSE(Json::Read(Json::Value::array(), "progress", progress));
}

TEST(JsonTest, NestingDeeperThanTheLimitIsRefusedUnparsed) {
    auto nested = [](int depth, const std::string& inside = "") {
        return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
    };
    std::string error;
    EXPECT_TRUE(Json::Parse(nested(Json::k_MaxDepth)));
    EXPECT_FALSE(Json::Parse(nested(Json::k_MaxDepth + 1), &error));
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    EXPECT_FALSE(Json::Parse(nested(100000)));
    // The object adds one level around an array already at the limit, so braces must count as well
    // as square brackets.
    EXPECT_FALSE(Json::Parse(R"({"a":)" + nested(Json::k_MaxDepth) + "}"));
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_TRUE(Json::Parse(nested(2, R"("[[[[\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")")));
}

TEST(JsonTest, InvalidUtf8IsReplacedNotFatal) {
    // The byte 0xff can't occur in valid UTF-8.
    Json::Value value = std::string("bad \xff byte");
    std::string text = Json::Write(value);
    EXPECT_TRUE(Json::Parse(text));
}

} // namespace
