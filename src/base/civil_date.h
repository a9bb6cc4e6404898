// Dates of the proleptic Gregorian calendar, counted in days from 1 January 1970, and back.
// Both directions work in whole 400-year eras (146,097 days), so no division meets a negative
// number and every 64-bit day count of a real clock converts.
#pragma once

#include <cstdint>

namespace orrel {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// A clock value (seconds since 1 January 1970 UTC) as a day and a second of that day: the day
// rounded down (negative before 1970), the second 0 to 86399.
struct DayAndSecond {
  std::int64_t day = 0;
  std::int64_t second = 0;
};

inline DayAndSecond dayAndSecond(std::int64_t clockSeconds) {
  DayAndSecond split{clockSeconds / kSecondsPerDay, clockSeconds % kSecondsPerDay};
  if (split.second < 0) {
    --split.day;
    split.second += kSecondsPerDay;
  }
  return split;
}

struct CivilDate {
  std::int64_t year = 1970;  // year 0 is 1 BC; negative years go on before it
  int month = 1;             // 1 to 12
  int day = 1;               // 1 to 31
};

// Days from 1 January 1970 to the date (negative before it).
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

// The date `days` after 1 January 1970.
CivilDate civilFromDays(std::int64_t days);

}  // namespace orrel
