/*
 * Checks the calendar arithmetic of LocalDateTime and the clock that turns a running time in
 * seconds into a local date. The first three tests work on plain values: text to date, date to day
 * number, date to seconds and back. The last two drive a LocalClock, first by hand with chosen
 * time values, then through an Engine whose frames move the time on. Seconds since year one are
 * the common measure, and expected later dates are made by adding to them.
 */
#include "core/Engine.h"
#include "core/LocalClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform;

namespace {

// Text must have the one fixed layout and also name a date that exists, so 2000-02-29 parses while
// 1900-02-29 gives nullopt. A space for the T, missing zero padding, a trailing Z or a sign is
// refused too.
TEST(LocalClockTest, ParsesOnlyRealLocalTimesInTheOneForm) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> parsed;
    };
    const Case cases[] = {
        {"2026-06-01T12:00:00", LocalDateTime{2026, 6, 1, 12, 0, 0}},
        {"0001-01-01T00:00:00", LocalDateTime{1, 1, 1, 0, 0, 0}},
        {"9999-12-31T23:59:59", LocalDateTime{9999, 12, 31, 23, 59, 59}},
        {"2024-02-29T08:30:15", LocalDateTime{2024, 2, 29, 8, 30, 15}},
        {"2000-02-29T00:00:00", LocalDateTime{2000, 2, 29, 0, 0, 0}},
        {"1900-02-29T00:00:00", std::nullopt},  // not a leap year
        {"2026-02-29T00:00:00", std::nullopt},
        {"2026-04-31T00:00:00", std::nullopt},
        {"2026-13-01T00:00:00", std::nullopt},
        {"2026-00-10T00:00:00", std::nullopt},
        {"2026-06-00T00:00:00", std::nullopt},
        {"2026-06-01T24:00:00", std::nullopt},
        {"2026-06-01T12:60:00", std::nullopt},
        {"2026-06-01T12:00:60", std::nullopt},
        {"0000-06-01T12:00:00", std::nullopt},
        {"2026-06-01 12:00:00", std::nullopt},
        {"2026-6-1T12:00:00", std::nullopt},
        {"2026-06-01T12:00", std::nullopt},
        {"2026-06-01T12:00:00Z", std::nullopt},
        {"+026-06-01T12:00:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalDateTime::Parse(c.text), c.parsed) << c.text;
        if (c.parsed) {
            // Formatting has to give back the exact input, so year 1 must print as 0001.
            EXPECT_EQ(c.parsed->ToString(), c.text);
        }
    }
}

// 2026-06-01 is day 152 because the five months before it have 151 days; its hour of 12 changes
// nothing. The leap day moves March 1 from day 60 to day 61.
TEST(LocalClockTest, DayOfTheYearCountsFromOneAndLeapYearsHave366) {
    struct Case {
        LocalDateTime date;
        int day;
    };
    const Case cases[] = {
        {{2026, 1, 1}, 1},    {{2026, 1, 7}, 7},     {{2026, 2, 28}, 59}, {{2026, 3, 1}, 60},
        {{2024, 3, 1}, 61},   {{2026, 12, 31}, 365}, {{2024, 12, 31}, 366}, {{2026, 6, 1, 12}, 152},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.DayOfYear(), c.day) << c.date.ToString();
}

TEST(LocalClockTest, SecondsSinceYearOneGoBothWaysAcrossDaysMonthsAndYears) {
    const LocalDateTime dates[] = {{1, 1, 1, 0, 0, 0},        {1970, 1, 1, 0, 0, 0},   {2024, 2, 29, 23, 59, 59},
                                   {2026, 6, 1, 12, 0, 0},    {2026, 12, 31, 23, 59, 59}, {9999, 12, 31, 23, 59, 59}};
    EXPECT_EQ(LocalDateTime{}.SecondsSinceYearOne(), 0);
    // The tick count a .NET-style clock gives at the Unix epoch.
    EXPECT_EQ(LocalDateTime({1970, 1, 1}).SecondsSinceYearOne() * LocalClock::k_TicksPerSecond, 621355968000000000LL);
    for (const LocalDateTime& date : dates) {
        int64_t seconds = date.SecondsSinceYearOne();
        EXPECT_EQ(LocalDateTime::FromSecondsSinceYearOne(seconds), date) << date.ToString();
        // For the last date this steps past the end of year 9999, so the arithmetic must still
        // invert beyond the years that the text form can hold.
        EXPECT_EQ(LocalDateTime::FromSecondsSinceYearOne(seconds + 1).SecondsSinceYearOne(), seconds + 1);
    }
    EXPECT_EQ(LocalDateTime::FromSecondsSinceYearOne(LocalDateTime({2026, 12, 31, 23, 59, 59}).SecondsSinceYearOne() + 1),
              (LocalDateTime{2027, 1, 1, 0, 0, 0}));
}

TEST(LocalClockTest, AStartedClockRunsWithRealTimeAndTheSystemOneFollowsTheSystem) {
    LocalClock clock;
    EXPECT_TRUE(clock.FollowsSystem());
    clock.StartAt({2026, 1, 6, 23, 59, 58}, 10.0);
    EXPECT_FALSE(clock.FollowsSystem());
    EXPECT_EQ(clock.Now(10.0), (LocalDateTime{2026, 1, 6, 23, 59, 58}));
    // 2.5 s after 23:59:58 is half a second past midnight: the date rolls over and the fraction is
    // dropped.
    EXPECT_EQ(clock.Now(12.5), (LocalDateTime{2026, 1, 7, 0, 0, 0}));
    // Ticks keep the part of a second that Now drops.
    EXPECT_EQ(clock.NowTicks(10.25) - clock.NowTicks(10.0), LocalClock::k_TicksPerSecond / 4);
    clock.FollowSystem();
    // Not pinned (it is the wall clock), but a real date of this century.
    EXPECT_GE(clock.Now(0.0).year, 2024);
}

TEST(LocalClockTest, HeadlessEnginesStartTheClockAtAFixedTimeUnlessToldAnother) {
    struct Case {
        std::optional<LocalDateTime> start;
        LocalDateTime expected;
    };
    const Case cases[] = {{std::nullopt, {2026, 6, 1, 12, 0, 0}}, {LocalDateTime{2026, 1, 7, 9, 30, 0}, {2026, 1, 7, 9, 30, 0}}};
    for (const Case& c : cases) {
        EngineSettings settings;
        // With an empty optional the engine falls back to its own start, 2026-06-01 12:00.
        settings.clockStart = c.start;
        Engine engine(settings);
        EXPECT_FALSE(engine.Clock().FollowsSystem());
        EXPECT_EQ(engine.Now(), c.expected);
        int64_t before = engine.NowTicks();
        // 90 frames of 1/30 s make the 3 s added below.
        engine.RunFrames(90);
        LocalDateTime later = LocalDateTime::FromSecondsSinceYearOne(c.expected.SecondsSinceYearOne() + 3);
        EXPECT_EQ(engine.Now(), later);
        // The tolerance of 1000 ticks is 0.1 ms, which leaves room for rounding in the summed
        // frame times.
        EXPECT_NEAR(static_cast<double>(engine.NowTicks() - before), 3.0 * LocalClock::k_TicksPerSecond, 1000.0);
    }
    EngineSettings windowed;
    windowed.headless = false;
    Engine engine(windowed);
    EXPECT_TRUE(engine.Clock().FollowsSystem());
}

} // namespace
