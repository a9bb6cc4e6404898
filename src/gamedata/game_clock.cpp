/*
 * Turns a clock reading into the game's wrapped day counter and minute, and turns local
 * broken-down time into the shifted calendar that the timestamp formatter expands. The two paths
 * share no state: one counts in UTC, the other starts from fields already converted to local time.
 */
#include "gamedata/game_clock.h"

#include <climits>
#include <string>

#include "base/civil_date.h"
#include "gamedata/coding.h"
#include "platform/clock.h"

namespace orrel {

namespace {

constexpr const char* kWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// At least two digits, a leading zero below ten.
void appendTwoDigits(std::string& out, int value) {
  // A negative value gets no padding.
  if (value >= 0 && value < 10) out += '0';
  out += std::to_string(value);
}

// A name from a table, or "?" for an index outside it.
template <std::size_t N>
void appendName(std::string& out, const char* const (&names)[N], int index) {
  // The sign is tested before the cast, since a negative index would become a huge unsigned one.
  out += (index >= 0 && static_cast<std::size_t>(index) < N) ? names[index] : "?";
}

}  // namespace

GameClock gameClockAt(std::int64_t clockSeconds) {
  const DayAndSecond split = dayAndSecond(clockSeconds);
  GameClock clock;
  clock.clockSeconds = clockSeconds;
  // For 1 January 2024, 19723 - 6574 gives 13149; a difference of 32768 wraps to -32768.
  clock.dayNumber = wrap16(split.day - kGameEpochDays);
  clock.minuteOfDay = static_cast<std::int16_t>(split.second / 60);
  return clock;
}

GameClock readGameClock(Clock& clock) { return gameClockAt(clock.nowSeconds()); }

std::int16_t daysRunning(std::int16_t dayNumber, std::int16_t gameStartDay) {
  // Stays right across the wrap: day -32768 less start day 32767 is -65535, whose low 16 bits are
  // 1.
  return wrap16(static_cast<std::int32_t>(dayNumber) - gameStartDay);
}

GameCalendarTime gameCalendarTime(const std::tm& localTime) {
  GameCalendarTime time;
  time.second = localTime.tm_sec;
  time.minute = localTime.tm_min;
  time.hour = localTime.tm_hour;
  time.dayOfMonth = localTime.tm_mday;
  time.month = localTime.tm_mon;
  // Capped because adding 12 near INT_MAX would overflow a signed int. 2024 arrives as 124 and
  // becomes 136, shown as 2036.
  time.year = localTime.tm_year <= INT_MAX - 12 ? localTime.tm_year + 12 : INT_MAX;
  // Moved four days on from the local weekday; any input lands in 0 to 6.
  time.weekday = ((localTime.tm_wday % 7) + 7 + 4) % 7;
  time.dayOfYear = localTime.tm_yday;
  time.daylightSaving = localTime.tm_isdst;
  return time;
}

std::string formatGameTimestamp(std::size_t bufferSize, std::string_view format,
                                const GameCalendarTime& time) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A '%' that ends the format is copied as it is, which also keeps the read of the next
    // character in range.
    if (c != '%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    // Both characters are consumed here, so "%%Y" yields "%Y" and not a year.
    const char conversion = format[++i];
    switch (conversion) {
      case 'I': {
        // Hours 0 and 12 both leave 0 and show as 12; 15 shows as 03.
        const int hour12 = time.hour % 12;
        appendTwoDigits(out, hour12 == 0 ? 12 : hour12);
        break;
      }
      case 'M':
        appendTwoDigits(out, time.minute);
        break;
      case 'S':
        appendTwoDigits(out, time.second);
        break;
      case 'p':
        out += time.hour < 12 ? "AM" : "PM";
        break;
      case 'a':
        appendName(out, kWeekdayNames, time.weekday);
        break;
      case 'b':
        appendName(out, kMonthNames, time.month);
        break;
      case 'd':
        appendTwoDigits(out, time.dayOfMonth);
        break;
      case 'Y':
        // Widened first, as a capped year plus 1900 would not fit an int.
        out += std::to_string(static_cast<std::int64_t>(time.year) + 1900);
        break;
      case '%':
        out += '%';
        break;
      default:
        out += '%';
        out += conversion;
        break;
    }
  }
  // Without the zero case the unsigned subtraction would wrap and nothing would be cut.
  const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
  if (out.size() > room) out.resize(room);
  return out;
}

}  // namespace orrel
