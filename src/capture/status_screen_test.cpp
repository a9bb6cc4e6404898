/*
 * Checks the status screen from raw settings and universe figures to the written pieces. The
 * fixture holds a complete example game; a test changes a few values, and the helpers then compute
 * the figures, format the timestamp, write the screen to an in-memory file and return all its
 * pieces or the one row asked for. The calculation in statusFigures is therefore tested together
 * with the wording. The screen is built anew on each call, so changes made between two calls take
 * effect.
 */
#include "capture/status_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/record_writer.h"
#include "gamedata/records.h"
#include "report/make_run_report.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testkit::onDisk;

// A game in its second week: no ships left in FedSpace, a StarDock, photon missiles on.
class StatusScreenTest : public ::testing::Test {
 protected:
  // The numbers are mostly different from one another, so that two fields swapped by mistake show
  // up in the full-screen test.
  StatusScreenTest() {
    set(SettingsBlock::turnsPerDay, 250);
    set(SettingsBlock::initialFighters, 30);
    set(SettingsBlock::initialCredits, 1000);
    set(SettingsBlock::initialHolds, 20);
    set(SettingsBlock::inactiveDays, 30);
    set(SettingsBlock::planetsPerSector, 5);
    set(SettingsBlock::tradersPerCorp, 6);
    set(SettingsBlock::shipsPerFedSector, 0);
    set(SettingsBlock::stardockPresent, 1);
    set(SettingsBlock::stardockSector, 456);
    set(SettingsBlock::photonWaveSeconds, 20);
    set(SettingsBlock::localDisplayOff, 0);
    set(SettingsBlock::gameStartDay, 3000);
    // Seven days after the start day of 3000, which gives 7 days running and also 7 aliens.
    dayNumber = 3007;

    stats.portCount = 398;
    // The half shows the rounding: 123,456,789 is odd, so it goes up to 123,456,790.
    stats.netWorth = 123456789.5;
    stats.planetCount = 3;
    stats.citadelCount = 1;
    // Two good traders of three give 66%. The number of aliens is not set here because it follows
    // from the days: three good ones of seven give 42%.
    stats.traderCount = 3;
    stats.goodTraderCount = 2;
    stats.goodAlienCount = 3;
    stats.fighterTotal = 1234567;
    stats.mineTotal = 0;
    stats.corpCount = 4;

    // The month counts from 0 and the year from 1900, so 0 and 112 are shown as January 2012. Hour
    // 13 becomes 01 PM, and weekday 2 is Tue.
    calendar.hour = 13;
    calendar.minute = 5;
    calendar.second = 9;
    calendar.weekday = 2;
    calendar.month = 0;
    calendar.dayOfMonth = 7;
    calendar.year = 112;
  }

  // The settings are raw bytes, so a value goes in as a signed 16-bit word at its field's offset,
  // the way the game's own record would hold it.
  void set(std::size_t offset, std::int16_t value) {
    fixture::RecordWriter(settings.data()).word(offset, value);
  }

  // The pieces are taken while the channel is still open, so the screen must have reached the file
  // without waiting for a destructor.
  std::vector<std::string> screen() {
    testkit::MemoryWriteFile file;
    OutputFile output(file, "");
    CaptureChannel channel(output);
    writeStatusScreen(channel, statusFigures(settings, stats, dayNumber),
                      statusTimestamp(calendar));
    return file.pieces;
  }
  // The one piece that begins with prefix, or "" when there is none.
  std::string rowStartingWith(std::string_view prefix) {
    // The search goes on after a hit so that a second match fails the test. That check does not
    // stop the loop, and the last match is returned.
    std::string found;
    for (const std::string& piece : screen()) {
      if (piece.starts_with(prefix)) {
        EXPECT_EQ(found, "") << "two rows begin with " << prefix;
        found = piece;
      }
    }
    return found;
  }
  std::string daysRow() { return rowStartingWith("         This game has been running for "); }
  // The prefix is built from the current count, so the row is found even when a test makes the
  // count zero or negative.
  std::string planetRow() {
    return rowStartingWith(" " + std::to_string(stats.planetCount) + " planets");
  }
  // Gives "" when the row is left out, which is how the tests see that there are no aliens yet.
  std::string alienRow() {
    return rowStartingWith(" " + std::to_string(stats.traderCount) + " Traders");
  }

  // The braces clear the block, so a setting that the constructor does not write is zero.
  SettingsBytes settings{};
  UniverseStats stats;
  std::int16_t dayNumber = 0;
  GameCalendarTime calendar;
};

// Compares the complete list, so a missing, extra or misplaced row fails, and so does a blank line
// that moves from one piece to another.
TEST_F(StatusScreenTest, WritesTheConfigurationAndTheStatsRowByRow) {
  EXPECT_EQ(screen(), onDisk({
                          "Command [TL=00:01:00] (?=Help)? V\n",
                          "         Kelvaro Game Configuration and Status\n\n",
                          " Initial Turns per day 250, fighters 30, credits 1000, holds 20.\n",
                          " Inactive players will be deleted after 30 days.\n",
                          " Maximum players 150, sectors 1000, ports 400, planets 150.\n",
                          " The Maximum number of Planets per sector: 5, Traders on a Corp: 6,\n",
                          "         No Ships may remain in FedSpace Overnight.\n\n",
                          "         The StarDock is located in sector 456.\n",
                          "         Photon Missile Wave duration is 20 seconds.\n",
                          "         Ver# 1.03d running under SOMETHING\n",
                          "         The local display is ON at all times.\n",
                          "         This game has been running for 7 days.\n\n",
                          "-=-=-=-  Current Stats for 01:05:09 PM Tue Jan 07, 2012 -=-=-=-\n\n",
                          " 398 ports are open for business and have a net worth of 123,456,790.\n",
                          " 3 planets exist in the universe, 33% have Citadels.\n",
                          " 3 Traders (66% Good) and 7 Aliens (42% Good) are active in the game.\n",
                          " 1,234,567 Fighters and 0 Mines are in use throughout the Universe.\n",
                          " 4 Corporations are in business.\n\n",
                      }));
}

// Two rows fewer than in the example game: the StarDock row goes although its sector word still
// holds 456, and the trader and alien row goes because no day has passed.
TEST_F(StatusScreenTest, TheOtherSideOfEveryConditionOnTheFirstDay) {
  set(SettingsBlock::shipsPerFedSector, 5);
  set(SettingsBlock::stardockPresent, 0);  // the sector is then not shown
  set(SettingsBlock::photonWaveSeconds, 0);
  set(SettingsBlock::localDisplayOff, -1);
  set(SettingsBlock::initialCredits, -25536);  // the word 40000: settings are signed
  // Equal to the start day, so the game has been running for 0 days.
  dayNumber = 3000;                            // no aliens yet
  stats.netWorth = 0.0;
  // No planets means nothing to divide by, and the share of citadels must come out as 0%.
  stats.planetCount = 0;
  stats.citadelCount = 0;
  stats.fighterTotal = -5;
  // One more than 16 bits can hold; a sum cut to a word would show 0.
  stats.mineTotal = 65536;
  stats.corpCount = 0;

  EXPECT_EQ(screen(), onDisk({
                          "Command [TL=00:01:00] (?=Help)? V\n",
                          "         Kelvaro Game Configuration and Status\n\n",
                          " Initial Turns per day 250, fighters 30, credits -25536, holds 20.\n",
                          " Inactive players will be deleted after 30 days.\n",
                          " Maximum players 150, sectors 1000, ports 400, planets 150.\n",
                          " The Maximum number of Planets per sector: 5, Traders on a Corp: 6,\n",
                          "                Ships per FedSpace Sector: 5.\n\n",
                          "         Photon Missiles are disabled.\n",
                          "         Ver# 1.03d running under SOMETHING\n",
                          "         The local display is OFF AT ALL TIMES.\n",
                          "         This game has been running for 0 days.\n\n",
                          "-=-=-=-  Current Stats for 01:05:09 PM Tue Jan 07, 2012 -=-=-=-\n\n",
                          " 398 ports are open for business and have a net worth of 0.\n",
                          " 0 planets exist in the universe, 0% have Citadels.\n",
                          " -5 Fighters and 65,536 Mines are in use throughout the Universe.\n",
                          " 0 Corporations are in business.\n\n",
                      }));
}

// The number of aliens equals the days running, but stops at 50: 7 days give 7 and 60 days give
// 50. The difference wraps to 16 bits before that limit applies: -32768 - 1 becomes 32767 and so
// 50 aliens, while 32767 - (-1) becomes -32768, which stays as it is because there is no lower
// limit.
TEST_F(StatusScreenTest, DaysRunningAndAliensFollowTheClockInSixteenBits) {
  const struct {
    std::int16_t dayNumber;
    std::int16_t gameStartDay;
    const char* days;
    const char* aliens;  // nullptr: no trader and alien row
  } cases[] = {
      {3000, 3000, "0", nullptr}, {3007, 3000, "7", "7"},
      {3060, 3000, "60", "50"},   {2997, 3000, "-3", "-3"},  // a clock before the game's start
      {-32768, 1, "32767", "50"}, {32767, -1, "-32768", "-32768"},
  };
  // With no good aliens the share is 0% for every alien count below, so only the count itself
  // varies.
  stats.goodAlienCount = 0;
  for (const auto& c : cases) {
    dayNumber = c.dayNumber;
    set(SettingsBlock::gameStartDay, c.gameStartDay);
    EXPECT_EQ(daysRow(), onDisk(std::string("         This game has been running for ") + c.days +
                                " days.\n\n"))
        << c.dayNumber << " - " << c.gameStartDay;
    // On day zero the whole row must be absent, not shown with 0 aliens.
    EXPECT_EQ(alienRow(), c.aliens == nullptr
                              ? ""
                              : onDisk(std::string(" 3 Traders (66% Good) and ") + c.aliens +
                                       " Aliens (0% Good) are active in the game.\n"))
        << c.dayNumber << " - " << c.gameStartDay;
  }
}

// Truncation shows in 200 / 3 = 66 and, for a negative count, in 400 / -3 = -133, where rounding
// down would give -134. More good traders than traders gives 1000 / 4 = 250%. The last case needs
// more than 16 bits: 32767 * 100 / 1 = 3276700.
TEST_F(StatusScreenTest, PercentagesTruncateTowardZeroAndAreNotCapped) {
  const struct {
    std::int16_t traderCount;
    std::int16_t goodTraderCount;
    std::int16_t goodAlienCount;
    std::int16_t days;
    const char* row;
  } cases[] = {
      {3, 2, 1, 3, " 3 Traders (66% Good) and 3 Aliens (33% Good) are active in the game.\n"},
      {0, 0, 5, 7, " 0 Traders (0% Good) and 7 Aliens (71% Good) are active in the game.\n"},
      {4, 10, 10, 2, " 4 Traders (250% Good) and 2 Aliens (500% Good) are active in the game.\n"},
      {3, 2, 4, -3, " 3 Traders (66% Good) and -3 Aliens (-133% Good) are active in the game.\n"},
      {1, 32767, -32768, 1,
       " 1 Traders (3276700% Good) and 1 Aliens (-3276800% Good) are active in the game.\n"},
  };
  for (const auto& c : cases) {
    stats.traderCount = c.traderCount;
    stats.goodTraderCount = c.goodTraderCount;
    stats.goodAlienCount = c.goodAlienCount;
    // The start day is 3000, so adding the days gives that many aliens, since no case here reaches
    // the limit of 50.
    dayNumber = static_cast<std::int16_t>(3000 + c.days);
    EXPECT_EQ(alienRow(), onDisk(c.row));
  }

  // The same rules for citadels. A count of zero planets gives 0% even with five citadels, and -3
  // planets give 100 / -3 = -33.
  const struct {
    std::int16_t planetCount;
    std::int16_t citadelCount;
    const char* row;
  } planetCases[] = {
      {3, 1, " 3 planets exist in the universe, 33% have Citadels.\n"},
      {3, 3, " 3 planets exist in the universe, 100% have Citadels.\n"},
      {0, 0, " 0 planets exist in the universe, 0% have Citadels.\n"},
      {0, 5, " 0 planets exist in the universe, 0% have Citadels.\n"},
      {-3, 1, " -3 planets exist in the universe, -33% have Citadels.\n"},
  };
  for (const auto& c : planetCases) {
    stats.planetCount = c.planetCount;
    stats.citadelCount = c.citadelCount;
    EXPECT_EQ(planetRow(), onDisk(c.row));
  }
}

// 2.5 lies halfway and goes to the even 2, where rounding halves up would show 3. The two sums are
// the ends of the signed 32-bit range, and the lower one has no positive counterpart in 32 bits.
TEST_F(StatusScreenTest, SumsAreGroupedAndTheNetWorthRoundedToWholeCredits) {
  stats.netWorth = 2.5;
  stats.fighterTotal = 2147483647;
  // Written as a subtraction because 2147483648 by itself does not fit a 32-bit int, and the minus
  // sign is applied only after the literal has its type.
  stats.mineTotal = -2147483647 - 1;
  EXPECT_EQ(rowStartingWith(" 398 ports"),
            onDisk(" 398 ports are open for business and have a net worth of 2.\n"));
  // The prefix holds the grouped number, so a wrong comma means that no row is found and "" is
  // compared.
  EXPECT_EQ(rowStartingWith(" 2,147,483,647 Fighters"),
            onDisk(" 2,147,483,647 Fighters and -2,147,483,648 Mines are in use throughout "
                   "the Universe.\n"));
}

}  // namespace
}  // namespace orrel
