#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A date and a time of day as a wall clock in the player's time zone shows them.
struct LocalDateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;

    // 1 for the first of January, up to 366 on the last day of a leap year.
    int DayOfYear() const;
    // Whole seconds since 0001-01-01 00:00:00 on the same clock (the proleptic Gregorian calendar).
    int64_t SecondsSinceYearOne() const;
    static LocalDateTime FromSecondsSinceYearOne(int64_t seconds);
    // "YYYY-MM-DDTHH:MM:SS" for years 1 to 9999; none for anything else, an impossible date included.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string ToString() const;
};

// The clock the game reads dates and times of day from; nothing in the game reads the system's own.
// It either follows the system's local time, or starts at a given local time and advances with the
// engine's real time (virtual in headless runs, so that a run with the same script is the same run).
class LocalClock {
public:
    static constexpr int64_t k_TicksPerSecond = 10000000;  // ticks of 100 ns

    void FollowSystem() { m_Start.reset(); }
    // `start` is the local time at the engine's real time `realTime`.
    void StartAt(const LocalDateTime& start, double realTime);
    bool FollowsSystem() const { return !m_Start.has_value(); }

    // Ticks of 100 ns since 0001-01-01 00:00 local time, at the engine's real time `realTime`.
    int64_t NowTicks(double realTime) const;
    LocalDateTime Now(double realTime) const;

private:
    std::optional<int64_t> m_Start;  // ticks at real time 0
};

} // namespace platform
