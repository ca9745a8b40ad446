/*
 * Checks that a list of named moments stores seconds counted from its first mark, and pairs each
 * mark with the first frame shown after it.
 */
#include "render/Milestones.h"

#include <gtest/gtest.h>

namespace {

using platform::Milestones;
using namespace std::chrono_literals;

TEST(MilestonesTest, EachMarkKeepsItsFirstMomentAndTheFrameShownAfterIt) {
    Milestones marks;
    const Milestones::Clock::time_point start{1s};
    marks.Mark("start", start);
    marks.FrameShown(start + 20ms);
    marks.Mark("wait over", start + 1s);
    marks.Mark("menu", start + 1s + 5ms);
    marks.Mark("wait over", start + 3s);  // again: the first is kept
    // This frame answers both marks still waiting, so "wait over" and "menu" share 1.04. The frame
    // at 1.07 finds no mark waiting and changes nothing, and "late" keeps no shown time because no
    // frame follows it.
    marks.FrameShown(start + 1s + 40ms);
    marks.FrameShown(start + 1s + 70ms);
    marks.Mark("late", start + 2s);

    const auto& entries = marks.Entries();
    ASSERT_EQ(entries.size(), 4u);
    struct Expected {
        const char* name;
        double at;
        std::optional<double> shownAt;
    } expected[] = {{"start", 0.0, 0.02}, {"wait over", 1.0, 1.04}, {"menu", 1.005, 1.04}, {"late", 2.0, std::nullopt}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_NEAR(entries[i].at, expected[i].at, 1e-9) << entries[i].name;
        ASSERT_EQ(entries[i].shownAt.has_value(), expected[i].shownAt.has_value()) << entries[i].name;
        if (entries[i].shownAt) {
            EXPECT_NEAR(*entries[i].shownAt, *expected[i].shownAt, 1e-9) << entries[i].name;
        }
    }
}

} // namespace
