// The clock seam: the calendar clock and its conversion to local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace orrel {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1 January 1970 00:00:00 UTC.
  virtual std::int64_t nowSeconds() = 0;
  // The local broken-down time of a clock value under the platform's time-zone rules.
  virtual std::tm localTime(std::int64_t seconds) = 0;
  // The time-zone setting (TZ) that local time follows; nothing when the system's own zone is
  // used.
  virtual std::optional<std::string> timeZone() = 0;
};

// The platform's clock and its TZ setting.
class SystemClock : public Clock {
 public:
  std::int64_t nowSeconds() override;
  std::tm localTime(std::int64_t seconds) override;
  std::optional<std::string> timeZone() override;
};

}  // namespace orrel
