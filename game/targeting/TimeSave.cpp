/*
 * Converts between points on the UTC clock and six separate calendar fields. One constructor
 * splits a time into fields, and Date() joins them again into seconds since 1970. Date()
 * calculates in 64 bits and accepts any field values, while IsValid() judges them without changing
 * them, so code that reads a stored record has to ask both.
 */
#include "game/targeting/TimeSave.h"

#include "engine/core/Platform.h"

namespace game {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::seconds;

// Days from 1970-01-01 to the given civil date, for any year (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 falls in era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 lies in era 4 at day 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146'097 + dayOfEra - 719'468;
}

// Integer division in C++ drops toward zero; this rounds down, so -1 by 12 gives -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return quotient - ((value % divisor != 0) && ((value < 0) != (divisor < 0)));
}

}  // namespace

TimeSave::TimeSave() : TimeSave(engine::Platform::UtcNow()) {}

TimeSave::TimeSave(std::chrono::system_clock::time_point time) {
    const auto whole = floor<seconds>(time);
    // Rounding down to the day keeps the remainder between 0 and 86399 seconds, also before 1970.
    const auto day = floor<days>(whole);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{whole - day};
    Year = static_cast<int>(date.year());
    Month = static_cast<int>(static_cast<unsigned>(date.month()));
    Day = static_cast<int>(static_cast<unsigned>(date.day()));
    Hour = static_cast<int>(clock.hours().count());
    Minute = static_cast<int>(clock.minutes().count());
    Second = static_cast<int>(clock.seconds().count());
}

TimeSave::TimeSave(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                   std::int32_t minute, std::int32_t second)
    : Year(year), Month(month), Day(day), Hour(hour), Minute(minute), Second(second) {}

std::chrono::sys_seconds TimeSave::Date() const {
    // Months carry into years first, so the civil-date algorithm sees a month from 1 to 12.
    const std::int64_t monthIndex = std::int64_t{Month} - 1;
    // Month 14 of 2024 becomes February 2025, and month 0 becomes December 2023.
    const std::int64_t year = std::int64_t{Year} + FloorDiv(monthIndex, 12);
    const std::int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
    // Counting on from the first of the month lets any day carry: 31 February 2024 becomes 2
    // March.
    const std::int64_t dayCount = DaysFromCivil(year, month, 1) + std::int64_t{Day} - 1;
    return std::chrono::sys_seconds{seconds{dayCount * 86'400 + std::int64_t{Hour} * 3'600 +
                                            std::int64_t{Minute} * 60 + std::int64_t{Second}}};
}

bool TimeSave::IsValid() const {
    if (Year < 1 || Year > 9999 || Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 ||
        Second < 0 || Second > 59) {
        return false;
    }
    // Checked before the casts below, because the chrono month and day types cannot hold every
    // int.
    if (Month < 1 || Month > 12 || Day < 1 || Day > 31) {
        return false;
    }
    // Settles month lengths and leap years: 29 February passes in 2024 but not in 2023.
    return std::chrono::year_month_day{std::chrono::year{Year},
                                       std::chrono::month{static_cast<unsigned>(Month)},
                                       std::chrono::day{static_cast<unsigned>(Day)}}
        .ok();
}

}  // namespace game
