#include "export/local_time.h"

#include <cstdlib>

#include "base/text_format.h"

namespace orrel {

namespace {

// Days from 1 January 1970 to the given date of the proleptic Gregorian calendar (month 1 to
// 12), counted in whole 400-year eras so that no division meets a negative number.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March is month 0
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t utcOffsetSeconds(const std::tm& localTime, std::int64_t clockSeconds) {
  const std::int64_t days = daysFromCivil(static_cast<std::int64_t>(localTime.tm_year) + 1900,
                                          localTime.tm_mon + 1, localTime.tm_mday);
  const std::int64_t asIfUtc =
      days * 86400 + localTime.tm_hour * 3600 + localTime.tm_min * 60 + localTime.tm_sec;
  return asIfUtc - clockSeconds;
}

std::string isoLocalTime(const std::tm& localTime, std::int64_t clockSeconds) {
  const std::int64_t offset = utcOffsetSeconds(localTime, clockSeconds);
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
