/*
 * Converts between calendar dates, seconds since 0001-01-01 and ticks, and tells the local time
 * from a chosen start or from the system. Dates pass through day counts relative to 1970, which
 * k_DaysToUnixEpoch shifts to year one. StartAt stores a tick base to which NowTicks adds the
 * caller's real time; while there is no base, NowTicks reads the system clock and ignores that
 * argument. Now cuts the ticks to whole seconds and builds a date from them.
 */
#include "core/LocalClock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr int64_t k_SecondsPerDay = 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t k_DaysToUnixEpoch = 719162;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int k_Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : k_Days[month - 1];
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm), and back.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years run from March here, so the leap day comes last and January and February belong to the
    // year before: 1970-01-01 becomes day 306, counted from 0, of 1969.
    year -= month <= 2;
    // Rounds down for negative years too, which keeps yearOfEra within 0 to 399.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives 145999
    // / 365 = 399; undivided leap days would push it to year 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// A field of `digits` digits at `at`, or none.
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int64_t SystemLocalTicks() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, LocalClock::k_TicksPerSecond>>>(
                          now.time_since_epoch())
                          .count();
    int64_t epochTicks = k_DaysToUnixEpoch * k_SecondsPerDay * LocalClock::k_TicksPerSecond;
    // Adding the zone's current offset to UTC gives local wall time, so the result shifts when
    // that offset changes.
    return epochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * LocalClock::k_TicksPerSecond;
}

} // namespace

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int64_t LocalDateTime::SecondsSinceYearOne() const {
    int64_t days = DaysFromCivil(year, month, day) + k_DaysToUnixEpoch;
    return days * k_SecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceYearOne(int64_t seconds) {
    int64_t days = seconds / k_SecondsPerDay;
    int64_t rest = seconds % k_SecondsPerDay;
    // Division truncates toward zero, so a time before year one needs the day below: -1 second
    // becomes day -1 at 86399, which is 23:59:59.
    if (rest < 0) {
        rest += k_SecondsPerDay;
        --days;
    }
    LocalDateTime date;
    CivilFromDays(days - k_DaysToUnixEpoch, date.year, date.month, date.day);
    date.hour = static_cast<int>(rest / 3600);
    date.minute = static_cast<int>(rest / 60 % 60);
    date.second = static_cast<int>(rest % 60);
    return date;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // The length is tested first, so the separator indexes stay inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month's range must be tested before DaysInMonth, which uses it as an array index.
    // February 29 passes in 2028 but not in 2026.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

void LocalClock::StartAt(const LocalDateTime& start, double realTime) {
    auto elapsed = static_cast<int64_t>(std::llround(realTime * static_cast<double>(k_TicksPerSecond)));
    // Taking off the time already elapsed makes NowTicks return exactly `start` at this realTime:
    // started at 10 s, the clock reads start plus 2 s at 12 s.
    m_Start = start.SecondsSinceYearOne() * k_TicksPerSecond - elapsed;
}

int64_t LocalClock::NowTicks(double realTime) const {
    if (!m_Start) return SystemLocalTicks();
    return *m_Start + static_cast<int64_t>(std::llround(realTime * static_cast<double>(k_TicksPerSecond)));
}

LocalDateTime LocalClock::Now(double realTime) const {
    int64_t ticks = NowTicks(realTime);
    // Rounds down for negative ticks as well, so a part of a second before year one belongs to the
    // earlier second.
    int64_t seconds = ticks / k_TicksPerSecond - (ticks % k_TicksPerSecond < 0 ? 1 : 0);
    return LocalDateTime::FromSecondsSinceYearOne(seconds);
}

} // namespace platform
