// The clock seam: the calendar clock and its conversion to local time.
#pragma once

#include <cstdint>
#include <ctime>

namespace orrel {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1 January 1970 00:00:00 UTC.
  virtual std::int64_t nowSeconds() = 0;
  // The local broken-down time of a clock value under the platform's time-zone rules.
  virtual std::tm localTime(std::int64_t seconds) = 0;
};

// The platform's clock and its TZ setting.
class SystemClock : public Clock {
 public:
  std::int64_t nowSeconds() override;
  std::tm localTime(std::int64_t seconds) override;
};

}  // namespace orrel
