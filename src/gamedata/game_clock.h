// The run's single clock reading and the game's view of it: a day counter and a minute of the
// UTC day, and the game calendar shown in the status screen's timestamp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace orrel {

class Clock;

struct GameClock {
  std::int64_t clockSeconds = 0;  // seconds since 1 January 1970 UTC, 64-bit
  std::int16_t dayNumber = 0;     // UTC days since 1 January 1988, wrapped to 16 bits
  std::int16_t minuteOfDay = 0;   // minutes since the last UTC midnight, 0 to 1439
};

// Days from 1 January 1970 to 1 January 1988.
inline constexpr std::int64_t kGameEpochDays = 6574;

// dayNumber = (floor(seconds / 86400) - 6574) reduced to signed 16 bits;
// minuteOfDay = (seconds mod 86400, non-negative) / 60.
GameClock gameClockAt(std::int64_t clockSeconds);

// Reads the clock once.
GameClock readGameClock(Clock& clock);

// The days a game has been running on day dayNumber: dayNumber - gameStartDay in 16 bits, wrapped
// as the game's own day counter wraps.
std::int16_t daysRunning(std::int16_t dayNumber, std::int16_t gameStartDay);

// Local broken-down time with the year moved 12 ahead and the weekday 4 days on (the weekday is
// shifted, not recomputed from the shifted date).
struct GameCalendarTime {
  int second = 0;
  int minute = 0;
  int hour = 0;
  int dayOfMonth = 1;
  int month = 0;    // 0 = January
  int year = 0;     // counted from 1900
  int weekday = 0;  // 0 = Sunday
  int dayOfYear = 0;
  int daylightSaving = 0;
};

GameCalendarTime gameCalendarTime(const std::tm& localTime);

// Expands format: %I %M %S %p %a %b %d %Y as in the POSIX locale, "%%" as "%"; any other "%"
// sequence is copied unchanged. The result is cut to bufferSize - 1 characters, the room a
// buffer of bufferSize bytes has beside its terminator.
std::string formatGameTimestamp(std::size_t bufferSize, std::string_view format,
                                const GameCalendarTime& time);

}  // namespace orrel
