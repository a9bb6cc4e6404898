/*
 * Answers the clock's questions from the C library.
 */
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace orrel {

std::int64_t SystemClock::nowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::tm SystemClock::localTime(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  // localtime_r need not look at TZ itself, so tzset runs first on each call.
  std::tm result{};
  ::tzset();
  ::localtime_r(&t, &result);
  return result;
}

std::optional<std::string> SystemClock::timeZone() {
  const char* setting = std::getenv("TZ");
  // A TZ that is set but empty comes back as an empty string, not as nothing.
  if (setting == nullptr) {
    return std::nullopt;
  }
  return std::string(setting);
}

}  // namespace orrel
