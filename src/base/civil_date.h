// Dates of the proleptic Gregorian calendar, counted in days from 1 January 1970, and back.
// Both directions work in whole 400-year eras (146,097 days), so no division meets a negative
// number and every 64-bit day count of a real clock converts.
#pragma once

#include <cstdint>

namespace orrel {

inline constexpr std::int64_t kSecondsPerDay = 86400;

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
