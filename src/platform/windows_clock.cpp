// The clock of Windows: the C runtime's 64-bit time and its local time, whose TZ follows the
// runtime's own form ("EST5EDT", "IST-5:30"); without TZ the system's zone applies.
#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/clock.h"
#include "platform/wide_text.h"

namespace orrel {

std::int64_t SystemClock::nowSeconds() { return static_cast<std::int64_t>(::_time64(nullptr)); }

std::tm SystemClock::localTime(std::int64_t seconds) {
  const auto t = static_cast<__time64_t>(seconds);
  std::tm result{};
  ::_tzset();
  if (::_localtime64_s(&result, &t) != 0) {
    // Outside the runtime's range (before 1970, after 3000): the time as UTC, in whole days.
    result = std::tm{};
    ::_gmtime64_s(&result, &t);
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
