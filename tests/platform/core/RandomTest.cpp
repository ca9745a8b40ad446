/*
 * Pins the seeded number generator and the name hash to fixed results, and checks the limits of
 * each kind of draw.
 */
#include "core/NameHash.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

TEST(RandomTest, SameSeedGivesTheSamePinnedSequence) {
    // Pinned values: if these change, every seeded track and saved replay changes with them.
    Random random;
    random.Seed(7);
    EXPECT_EQ(random.NextBits(), 1004282400u);
    EXPECT_EQ(random.NextBits(), 2200021487u);
    EXPECT_EQ(random.NextBits(), 1928073449u);
    random.Seed(-1);
    // These draws share one stream, so adding, removing or reordering a call changes the values
    // after it.
    EXPECT_EQ(random.Range(0, 10), 1);
    EXPECT_EQ(random.Range(-5, 5), -1);
    EXPECT_EQ(random.Range(100, 200), 154);
    EXPECT_FLOAT_EQ(random.Value(), 0.439067513f);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random random;
    random.Seed(99);
    std::set<int> lanes;
    for (int i = 0; i < 10000; ++i) {
        // The integer form excludes its upper bound, giving -1, 0 or 1; the float form below may
        // return it.
        int lane = random.Range(-1, 2);
        ASSERT_GE(lane, -1);
        ASSERT_LT(lane, 2);
        lanes.insert(lane);
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        float ranged = random.Range(0.5f, 1.0f);
        ASSERT_GE(ranged, 0.5f);
        ASSERT_LE(ranged, 1.0f);
    }
    EXPECT_EQ(lanes.size(), 3u);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range yields the lower argument.
    EXPECT_EQ(random.Range(5, 3), 5);
}

TEST(RandomTest, NameHashIsStable) {
    static_assert(NameHash("Dead") == NameHash("Dead"));
    EXPECT_EQ(NameHash("Dead"), 482366791);
    EXPECT_NE(NameHash("Dead"), NameHash("dead"));
    // 2166136261 does not fit in int32_t and wraps to -2128831035.
    EXPECT_EQ(NameHash(""), static_cast<int32_t>(2166136261u));
}

} // namespace
