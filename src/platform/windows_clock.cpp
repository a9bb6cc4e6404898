// The clock of Windows: the C runtime's 64-bit time and its local time, whose TZ follows the
// runtime's own form ("EST5EDT", "IST-5:30"); without TZ the system's zone applies.
#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/clock.h"
#include "platform/wide_text.h"

namespace orrel {

namespace {

// The broken-down UTC time of a clock value, worked out here for the values the runtime refuses
// (before 1970, after 3000): the proleptic Gregorian calendar, days counted from 1 March so that
// a leap day ends its year.
std::tm utcTime(std::int64_t seconds) {
  constexpr std::int64_t secondsPerDay = 86400;
  std::int64_t days = seconds / secondsPerDay;
  std::int64_t secondOfDay = seconds % secondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += secondsPerDay;
    --days;
  }
  const std::int64_t fromMarch = days + 719468;  // days since 1 March of year 0
  const std::int64_t era = (fromMarch >= 0 ? fromMarch : fromMarch - 146096) / 146097;
  const std::int64_t dayOfEra = fromMarch - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Days before each month of a common year, January first.
  constexpr int daysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

  std::tm result{};
  result.tm_year = static_cast<int>(year - 1900);
  result.tm_mon = static_cast<int>(month - 1);
  result.tm_mday = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  result.tm_hour = static_cast<int>(secondOfDay / 3600);
  result.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  result.tm_sec = static_cast<int>(secondOfDay % 60);
  result.tm_yday =
      daysBeforeMonth[result.tm_mon] + result.tm_mday - 1 + (leap && result.tm_mon >= 2 ? 1 : 0);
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
  const std::wstring wide(setting);
  return utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace orrel
