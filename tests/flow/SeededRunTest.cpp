/*
 * Checks SeededRun's seed, both from the engine's clock and from a bare day number.
 */
#include "flow/SeededRun.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(SeededRunTest, TheSeedIsTheWeekOfTheYearTheClockShowsAtConstruction) {
    struct Case {
        platform::LocalDateTime now;
        int32_t seed;
    };
    // The seed is the day of the year divided by 7, rounded down: 6 January gives 0, 7 January
    // gives 1, and 1 June 2026, day 152, gives 21.
    const Case cases[] = {
        {{2026, 1, 1, 0, 0, 0}, 0},   {{2026, 1, 6, 23, 59, 59}, 0}, {{2026, 1, 7, 0, 0, 0}, 1},
        {{2026, 1, 13, 12, 0, 0}, 1}, {{2026, 1, 14, 12, 0, 0}, 2},  {{2026, 6, 1, 12, 0, 0}, 21},
        {{2026, 12, 30, 8, 0, 0}, 52}, {{2026, 12, 31, 8, 0, 0}, 52}, {{2024, 12, 31, 8, 0, 0}, 52},
    };
    for (const Case& c : cases) {
        platform::EngineSettings settings;
        settings.clockStart = c.now;
        platform::Engine engine(settings);
        EXPECT_EQ(SeededRun().seed(), c.seed) << c.now.ToString();
        EXPECT_EQ(SeededRun::SeedForDay(c.now.DayOfYear()), c.seed);
    }
}

} // namespace
