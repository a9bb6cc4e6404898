/*
 * Derives the zone offset by arithmetic alone: the local fields are counted as if they were UTC,
 * and the true clock reading is subtracted. The printed form takes its offset from that result, so
 * both arguments must describe the same instant.
 */
#include "export/local_time.h"

#include <cstdlib>

#include "base/civil_date.h"
#include "base/text_format.h"

namespace orrel {

std::int64_t utcOffsetSeconds(const std::tm& localTime, std::int64_t clockSeconds) {
  const std::int64_t days = daysFromCivil(static_cast<std::int64_t>(localTime.tm_year) + 1900,
                                          localTime.tm_mon + 1, localTime.tm_mday);
  const std::int64_t asIfUtc =
      days * kSecondsPerDay + localTime.tm_hour * 3600 + localTime.tm_min * 60 + localTime.tm_sec;
  // At 20:37:09 local time and 15:07:09 UTC the difference is 5 h 30 min, or 19800.
  return asIfUtc - clockSeconds;
}

std::string isoLocalTime(const std::tm& localTime, std::int64_t clockSeconds) {
  const std::int64_t offset = utcOffsetSeconds(localTime, clockSeconds);
  // The sign is printed separately, so the magnitude is split: -12600 gives 210 minutes, shown as
  // -03:30.
  const std::int64_t offsetMinutes = std::llabs(offset) / 60;
  // A year before year 0 keeps four digits after its sign ("-0495"), as ISO 8601 writes it.
  const long long year = static_cast<long long>(localTime.tm_year) + 1900;
  return formatText("%s%04lld-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", year < 0 ? "-" : "",
                    std::llabs(year), localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour,
                    localTime.tm_min, localTime.tm_sec, offset < 0 ? '-' : '+',
                    static_cast<long long>(offsetMinutes / 60),
                    static_cast<long long>(offsetMinutes % 60));
}

}  // namespace orrel
