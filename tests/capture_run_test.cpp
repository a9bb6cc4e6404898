// Whole runs over the hand-worked universe in this process: the capture byte for byte, for
// a trader with and without a corporation, and the status screen as the clock, the time zone
// and the game's age change.
#include <gtest/gtest.h>

#include <ostream>

#include "hand_worked_universe.h"

namespace orrel {
namespace {

using namespace hand_worked;
using testkit::RunOutcome;

TEST_F(HandWorkedRun, TheWholeCaptureMatchesTheHandWorkedText) {
  const RunOutcome outcome = run("Bob");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::string expected =
      statusScreen("         This game has been running for 7 days.\n\n",
                   "03:07:09 PM Tue Jan 05, 2036",
                   " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n") +
      kBobsScans + bobsListings();
  EXPECT_EQ(capture(), crlf(expected));
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

TEST_F(HandWorkedRun, ATraderWithoutACorporationOwnsNothingThroughMinusTen) {
  const RunOutcome outcome = run("SOLO");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Player #9, corp #0\r\n"), std::string::npos);
  const std::string text = capture();
  EXPECT_NE(text.find(crlf("===========================================================\n"
                           "    17          44       Personal    Defensive   \n"
                           "                44 Total" +
                           blanks(34) +
                           "0 Total\n\n"
                           "Command [TL=00:00:51] (?=Help)? K\n\n"
                           "       Deployed  Mine  Scan\n\n"
                           " Sector      Mines     Personal/Corp\n"
                           "====================================\n"
                           "No mines deployed\n\n")),
            std::string::npos);
  // Sector 8's port is guarded by fighters of owner -10, which is nobody's corporation here.
  EXPECT_NE(text.find(crlf("\n   7 0\n   8 0\n   9 0\n")), std::string::npos);
  EXPECT_NE(
      text.find(crlf("<List Avoided Sectors>\n\n\nNo Sectors are currently being avoided.\n\n")),
      std::string::npos);
}

// The day counts and the calendar: how long the game has run changes rows 12 and 16, the time
// zone changes the timestamp only, and the game day follows UTC.
struct CalendarCase {
  const char* label;
  std::int16_t gameStartDay;
  std::int64_t clock;
  const char* zone;
  std::string daysRow;
  std::string stamp;
  std::string tradersRow;
};

// Test output names a case by its label.
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.label; }

class CalendarRun : public HandWorkedRun, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarRun, StatusScreenShowsTheDaysAndTheShiftedCalendar) {
  const CalendarCase& c = GetParam();
  const RunOutcome outcome = run("Bob", handWorkedUniverse(c.gameStartDay), c.clock, c.zone);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string text = capture();
  const std::string expected = crlf(statusScreen(c.daysRow, c.stamp, c.tradersRow));
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarRun,
    ::testing::Values(
        CalendarCase{"firstDayHasNoAlienLine", kToday, testkit::kDefaultClock, "UTC0",
                     "         This game has been running for 0 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036", ""},
        CalendarCase{"sixtyDaysShowFiftyAliens", kToday - 60, testkit::kDefaultClock, "UTC0",
                     "         This game has been running for 60 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and 50 Aliens (4% Good) are active in the game.\n"},
        CalendarCase{"startInTheFuture", kToday + 7, testkit::kDefaultClock, "UTC0",
                     "         This game has been running for -7 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and -7 Aliens (-28% Good) are active in the game.\n"},
        CalendarCase{"halfHourEastOfUtc", kToday - 7, testkit::kDefaultClock, "IST-5:30",
                     "         This game has been running for 7 days.\n\n",
                     "08:37:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n"},
        // Ten hours east it is already Saturday the 6th locally, while the game day is still
        // Friday's. (A three-letter zone name: the Windows C runtime reads no longer one.)
        CalendarCase{"eastPastMidnight", kToday - 7, testkit::kDefaultClock, "GST-10",
                     "         This game has been running for 7 days.\n\n",
                     "01:07:09 AM Wed Jan 06, 2036",
                     " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n"},
        CalendarCase{"westOfUtc", kToday - 7, testkit::kDefaultClock, "EST5",
                     "         This game has been running for 7 days.\n\n",
                     "10:07:09 AM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n"},
        // 23:06:40 UTC on Sunday 18 September 2039 is game day 18888, past the 32-bit clock.
        CalendarCase{"after2038", 18888 - 40, 2200000000, "UTC0",
                     "         This game has been running for 40 days.\n\n",
                     "11:06:40 PM Thu Sep 18, 2051",
                     " 5 Traders (80% Good) and 40 Aliens (5% Good) are active in the game.\n"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace orrel
