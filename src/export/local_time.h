// The run's moment as local time in ISO 8601, with the offset from UTC that the time zone
// gave it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace orrel {

// Seconds east of UTC: the local broken-down time read as if it were UTC, minus the clock.
std::int64_t utcOffsetSeconds(const std::tm& localTime, std::int64_t clockSeconds);

// "2024-01-05T20:37:09+05:30": the local date and time, then the offset in hours and minutes.
std::string isoLocalTime(const std::tm& localTime, std::int64_t clockSeconds);

}  // namespace orrel
