// TimeSave: a UTC date and time to the second as a plain record, the stored form of the
// play-time timestamps ({"Year":2024,"Month":3,"Day":9,"Hour":17,"Minute":5,"Second":42}).
#pragma once

#include <chrono>
#include <cstdint>

#include "game/level/RecordJson.h"

namespace game {

struct TimeSave {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;
    std::int32_t Hour;
    std::int32_t Minute;
    std::int32_t Second;

    // The current UTC time (engine::Platform::UtcNow), fractions of a second dropped.
    TimeSave();
    explicit TimeSave(std::chrono::system_clock::time_point time);
    TimeSave(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
             std::int32_t minute, std::int32_t second);

    // The fields as a date: a month, day, hour, minute or second past its range carries into
    // the next larger unit, so Date() is defined for any record; IsValid() tells whether the
    // fields name a real moment (years 1 to 9999).
    std::chrono::sys_seconds Date() const;
    bool IsValid() const;

    friend bool operator==(const TimeSave&, const TimeSave&) = default;
};

RAILBOX_RECORD(TimeSave, Year, Month, Day, Hour, Minute, Second)

}  // namespace game
