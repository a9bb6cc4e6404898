/*
 * Checks the day and minute counters at their boundaries, the shifted calendar, and the timestamp
 * text with its conversions and its cut to a buffer size. Inputs are fixed clock values or
 * hand-built broken-down times, so no result depends on the machine's clock or time zone. The
 * formatting tests pass their times through gameCalendarTime first, so the expected texts carry
 * the moved year and weekday.
 */
#include "gamedata/game_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace orrel {
namespace {

// Uses the conversions the formatter expands, except "%%", and ends in two line ends, which count
// towards the length in the cutting test.
constexpr const char* kStatusFormat =
    "-=-=-=-  Current Stats for %I:%M:%S %p %a %b %d, %Y -=-=-=-\n\n";

TEST(GameClockAt, CountsUtcDaysFrom1988AndMinutesFromUtcMidnight) {
  struct Case {
    const char* what;
    std::int64_t seconds;
    std::int16_t dayNumber;
    std::int16_t minuteOfDay;
  };
  // 567993600 is 6574 * 86400, the first second of day 0. The rows around it show that seconds are
  // dropped from the minute. The reading -1 must round down to day -6575 at minute 1439, where
  // plain truncating division would give day -6574. The last three rows cross the 16-bit limit:
  // 32767 holds, 32768 turns into -32768, and 65536 comes back to 0.
  const std::vector<Case> cases = {
      {"1 Jan 1988 00:00:00", 567993600, 0, 0},
      {"1 Jan 1988 23:59:59", 567993600 + 86399, 0, 1439},
      {"1 Jan 1988 00:00:59", 567993600 + 59, 0, 0},
      {"1 Jan 1988 00:01:00", 567993600 + 60, 0, 1},
      {"2 Jan 1988 00:00:00", 567993600 + 86400, 1, 0},
      {"1 Jan 2024 00:00:00", 1704067200, 13149, 0},
      {"19 Jan 2038 03:14:08, one past 32 bits", 2147483648LL, 18281, 194},
      {"15 Jun 2040 12:34:56", 2223376496LL, 19159, 754},
      {"1 Jan 1970 00:00:00", 0, -6574, 0},
      {"one second before 1970 rounds the day down", -1, -6575, 1439},
      {"a day and a second before 1970", -86401, -6576, 1439},
      {"the last day before the wrap, 2077", (32767 + 6574) * 86400LL, 32767, 0},
      {"the day after wraps negative", (32768 + 6574) * 86400LL + 120, -32768, 2},
      {"a whole 65536 days later is the same day", (65536 + 6574) * 86400LL, 0, 0},
  };
  for (const Case& c : cases) {
    const GameClock clock = gameClockAt(c.seconds);
    EXPECT_EQ(clock.clockSeconds, c.seconds) << c.what;
    EXPECT_EQ(clock.dayNumber, c.dayNumber) << c.what;
    EXPECT_EQ(clock.minuteOfDay, c.minuteOfDay) << c.what;
  }
}

// Counts the calls to nowSeconds, so a test can tell one reading from several that happen to
// agree. The two other overrides return empty values, because readGameClock takes nothing but the
// seconds.
class CountingClock : public Clock {
 public:
  explicit CountingClock(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t nowSeconds() override {
    ++reads;
    return seconds_;
  }
  std::tm localTime(std::int64_t) override { return std::tm{}; }
  std::optional<std::string> timeZone() override { return std::nullopt; }
  int reads = 0;

 private:
  std::int64_t seconds_;
};

TEST(ReadGameClock, ReadsTheClockOnceAndDerivesBothCounters) {
  // Midnight of 1 January 2024 plus 20 h 5 min, so the expected minute is 1205 on day 13149.
  CountingClock clock(1704067200 + 20 * 3600 + 5 * 60);
  const GameClock game = readGameClock(clock);
  EXPECT_EQ(clock.reads, 1);
  EXPECT_EQ(game.clockSeconds, 1704067200 + 20 * 3600 + 5 * 60);
  EXPECT_EQ(game.dayNumber, 13149);
  EXPECT_EQ(game.minuteOfDay, 20 * 60 + 5);
}

// Takes the calendar year and a month counted from 1, and converts them to the offsets std::tm
// uses. The weekday is stored as given and not checked against the date; tm_yday and tm_isdst stay
// 0 unless the test sets them.
std::tm localTime(int year, int month, int day, int hour, int minute, int second, int weekday) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_wday = weekday;
  return tm;
}

TEST(GameCalendarTime, MovesTheYearTwelveOnAndTheWeekdayFourOnLeavingTheRest) {
  // Thursday is 4, and 4 + 4 = 8 leaves 1, Monday; the year 124 becomes 136. Day of year and
  // daylight saving are set to non-zero values so that a field left uncopied would show.
  std::tm local = localTime(2024, 2, 29, 23, 58, 57, 4);  // Thursday 29 February 2024
  local.tm_yday = 59;
  local.tm_isdst = 1;
  const GameCalendarTime time = gameCalendarTime(local);
  EXPECT_EQ(time.year, 136);
  EXPECT_EQ(time.month, 1);
  EXPECT_EQ(time.dayOfMonth, 29);
  EXPECT_EQ(time.hour, 23);
  EXPECT_EQ(time.minute, 58);
  EXPECT_EQ(time.second, 57);
  EXPECT_EQ(time.weekday, 1);
  EXPECT_EQ(time.dayOfYear, 59);
  EXPECT_EQ(time.daylightSaving, 1);
}

TEST(GameCalendarTime, ShiftsEveryWeekdayFourDaysOn) {
  // Indexed by the local weekday, Sunday first. The date stays at 7 January throughout, so a
  // weekday worked out from the date would fail here.
  const char* const shown[7] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  for (int weekday = 0; weekday < 7; ++weekday) {
    const GameCalendarTime time = gameCalendarTime(localTime(2024, 1, 7, 0, 0, 0, weekday));
    EXPECT_EQ(formatGameTimestamp(128, "%a", time), shown[weekday]) << weekday;
  }
}

TEST(FormatGameTimestamp, WritesTheStatusScreenLine) {
  // Friday 5 January 2024, 15:07:09 local time.
  const GameCalendarTime time = gameCalendarTime(localTime(2024, 1, 5, 15, 7, 9, 5));
  // Hour 15 shows as 03 PM, and Friday, 5, moves to 9 mod 7 = 2, Tuesday.
  EXPECT_EQ(formatGameTimestamp(128, kStatusFormat, time),
            "-=-=-=-  Current Stats for 03:07:09 PM Tue Jan 05, 2036 -=-=-=-\n\n");
}

TEST(FormatGameTimestamp, ExpandsEachConversion) {
  struct Case {
    std::tm local;
    const char* expected;
  };
  const char* format = "%I:%M:%S %p %a %b %d, %Y";
  // The first five rows cover the turns of the 12-hour clock: hour 0 is 12 AM, 12 is 12 PM, and 13
  // starts again at 01. The later rows vary the date, with the year 12 ahead in each.
  const std::vector<Case> cases = {
      {localTime(2024, 1, 5, 0, 0, 0, 5), "12:00:00 AM Tue Jan 05, 2036"},
      {localTime(2024, 1, 5, 11, 59, 59, 5), "11:59:59 AM Tue Jan 05, 2036"},
      {localTime(2024, 1, 5, 12, 0, 0, 5), "12:00:00 PM Tue Jan 05, 2036"},
      {localTime(2024, 1, 5, 13, 1, 1, 5), "01:01:01 PM Tue Jan 05, 2036"},
      {localTime(2024, 1, 5, 23, 0, 0, 5), "11:00:00 PM Tue Jan 05, 2036"},
      {localTime(2024, 1, 5, 9, 5, 3, 5), "09:05:03 AM Tue Jan 05, 2036"},
      {localTime(2024, 2, 29, 10, 10, 10, 4), "10:10:10 AM Mon Feb 29, 2036"},
      {localTime(1999, 12, 31, 10, 10, 10, 5), "10:10:10 AM Tue Dec 31, 2011"},
      {localTime(1970, 6, 15, 10, 10, 10, 1), "10:10:10 AM Fri Jun 15, 1982"},
      {localTime(2100, 3, 1, 10, 10, 10, 1), "10:10:10 AM Fri Mar 01, 2112"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatGameTimestamp(128, format, gameCalendarTime(c.local)), c.expected);
  }
  const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    const GameCalendarTime time = gameCalendarTime(localTime(2024, month, 1, 0, 0, 0, 0));
    EXPECT_EQ(formatGameTimestamp(128, "%b", time), months[month - 1]);
  }
}

TEST(FormatGameTimestamp, CopiesPercentSequencesItDoesNotKnow) {
  const GameCalendarTime time = gameCalendarTime(localTime(2024, 1, 5, 15, 7, 9, 5));
  struct Case {
    const char* format;
    const char* expected;
  };
  // "%%%Y" is read in pairs from the left: "%%" gives one percent sign, then "%Y" gives 2036.
  // Conversions such as %H, valid in strftime, must come through unexpanded.
  const std::vector<Case> cases = {
      {"100%% at %I", "100% at 03"},
      {"%%Y", "%Y"},
      {"%H%j%y", "%H%j%y"},
      {"trailing %", "trailing %"},
      {"%", "%"},
      {"", ""},
      {"%%%Y", "%2036"},
      {"no conversions", "no conversions"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatGameTimestamp(128, c.format, time), c.expected) << c.format;
  }
}

TEST(FormatGameTimestamp, CutsTheTextToOneLessThanTheBufferSize) {
  const GameCalendarTime time = gameCalendarTime(localTime(2024, 1, 5, 15, 7, 9, 5));
  const std::string whole = "-=-=-=-  Current Stats for 03:07:09 PM Tue Jan 05, 2036 -=-=-=-\n\n";
  // Stops the test at once on a mismatch, because the sizes below are chosen for a text of 65
  // characters.
  ASSERT_EQ(whole.size(), 65u);
  struct Case {
    std::size_t bufferSize;
    std::string expected;
  };
  // Sizes 0 and 1 both leave no room for text. Size 66 is the smallest that keeps the whole line,
  // 65 characters and a terminator.
  const std::vector<Case> cases = {
      {0, ""},
      {1, ""},
      {2, "-"},
      {29, whole.substr(0, 28)},  // inside the two digits of the hour
      {55, whole.substr(0, 54)},  // inside the year
      {65, whole.substr(0, 64)},  // the last line end dropped
      {66, whole},
      {128, whole},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatGameTimestamp(c.bufferSize, kStatusFormat, time), c.expected) << c.bufferSize;
  }
}

}  // namespace
}  // namespace orrel
