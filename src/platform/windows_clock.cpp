// The clock of Windows: the C runtime's 64-bit time and its local time, whose TZ follows the
// runtime's own form ("EST5EDT", "IST-5:30"); without TZ the system's zone applies.
#include <stdlib.h>
#include <time.h>

#include <string>

#include "base/civil_date.h"
#include "platform/clock.h"
#include "platform/wide_text.h"

namespace orrel {

namespace {

// The broken-down UTC time of a clock value, worked out here for the values the runtime refuses
// (before 1970, after 3000).
std::tm utcTime(std::int64_t seconds) {
  const DayAndSecond split = dayAndSecond(seconds);
  const std::int64_t days = split.day;
  const std::int64_t secondOfDay = split.second;
  const CivilDate date = civilFromDays(days);
  std::tm result{};
  result.tm_year = static_cast<int>(date.year - 1900);
  result.tm_mon = date.month - 1;
  result.tm_mday = date.day;
  result.tm_hour = static_cast<int>(secondOfDay / 3600);
  result.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  result.tm_sec = static_cast<int>(secondOfDay % 60);
  result.tm_yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
  // 1 January 1970 was a Thursday.
  const std::int64_t weekday = (days + 4) % 7;
  result.tm_wday = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  return result;
}

}  // namespace

std::int64_t SystemClock::nowSeconds() { return static_cast<std::int64_t>(::_time64(nullptr)); }

std::tm SystemClock::localTime(std::int64_t seconds) {
  const auto t = static_cast<__time64_t>(seconds);
  std::tm result{};
  ::_tzset();
  if (::_localtime64_s(&result, &t) != 0) {
    // Outside the runtime's range (before 1970, after 3000): the time as UTC.
    result = utcTime(seconds);
  }
  return result;
}

std::optional<std::string> SystemClock::timeZone() {
  // The environment is UTF-16 here; the setting is handed on as UTF-8.
  const wchar_t* setting = ::_wgetenv(L"TZ");
  if (setting == nullptr) {
    return std::nullopt;
  }
  return utf8FromWide(setting);
}

}  // namespace orrel
