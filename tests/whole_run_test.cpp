// Whole runs over one small universe built to touch every branch of the capture, compared with
// text worked out by hand, byte for byte.
//
// The universe, with the clock at 15:07:09 UTC on Friday 5 January 2024 (game day 13153,
// minute 907):
//   traders   record 1 (the settings block: in use because planets-per-sector is 2, fighters -1
//             from the local-display word), 5 Bob (corp 3, owner code -13), 6 Eve (corp 4,
//             alignment -1), 7 Kim (corp 3, fighters -20), 8 Old (not in use), 9 Solo (no corp)
//   sectors   1 Bob's defensive fighters, Bob's mines, port 1 (updated this minute)
//             2 corp toll fighters with 12,345 credits, -267 corp mines, port 2 (a day old)
//             3 Bob's toll fighters with no tolls, port 7 (updated in the future)
//             4 offensive, 5 an unknown mode, 6 Eve's fighters over port 3, 7 another corp's
//             over port 4, 8 owner -10 over port 10, 9 an owner but no fighters
//             10 and 11 tolls of 0.5 (shown as 0 each, summed to 1 before rounding)
//             12 Eve's mines, 13 a class-0 port, 14 port number 401, 15 a port never visited,
//             16 fighters with owner 0 over port 9, 17 Solo's fighters
//             999 and 1000 are tallied as ports: 999 adds 1,000 credits; 1000 holds corp mines
//   stream records 150 and 151 are tallied as sectors: 7 + 1 fighters, 3 mines, one port
//   port slots 399 and 400 are tallied as planets: a citadel and 11 fighters, then 4 fighters
#include <gtest/gtest.h>

#include <ostream>

#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "platform/console.h"
#include "run/command_line.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::encodeReal6;
using fixture::GameBuilder;
using fixture::GameFile;
using testing::RunOutcome;
using testing::TempDirectory;

// Game day of the fixed clock, 5 January 2024. The port dates and the game's start day are offsets
// from it, so it must agree with testing::kDefaultClock: clock second 1704467229 is day 19727
// since 1970, which puts game day 0 at 1 January 1988 (19727 - 6574 = 13153).
constexpr std::int16_t kToday = 13153;

// Expected texts are written with bare line feeds and pass through here once, just before a
// comparison. Text read back from the capture must not, since it already has the endings found on
// disk.
std::string crlf(const std::string& text) { return testing::onDisk(text); }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The start day is a parameter because the days-running row, the alien count and the trader row
// all hang on it. The default gives the 7 days of the main expected text. Nearly every number set
// below feeds a total in statusScreen, so a changed word usually means working out those totals
// again.
GameBuilder handWorkedUniverse(std::int16_t gameStartDay = kToday - 7) {
  GameBuilder g;
  // Two of these settings are shown as words rather than numbers: 0 photon seconds gives "Photon
  // Missiles are disabled", and -1 for the local display gives "OFF AT ALL TIMES". The others are
  // shown as they stand, apart from the start day, which is subtracted from the current day.
  g.setting(SettingsBlock::turnsPerDay, 100)
      .setting(SettingsBlock::initialFighters, 20)
      .setting(SettingsBlock::initialCredits, 1000)
      .setting(SettingsBlock::initialHolds, 15)
      .setting(SettingsBlock::inactiveDays, 10)
      .setting(SettingsBlock::planetsPerSector, 2)
      .setting(SettingsBlock::tradersPerCorp, 4)
      .setting(SettingsBlock::shipsPerFedSector, 3)
      .setting(SettingsBlock::stardockPresent, 1)
      .setting(SettingsBlock::stardockSector, 77)
      .setting(SettingsBlock::photonWaveSeconds, 0)
      .setting(SettingsBlock::localDisplayOff, -1)
      .setting(SettingsBlock::gameStartDay, gameStartDay);

  // Sets the three words of a trader record that the status screen's totals read. It must be used
  // after the trader's record has been placed, and its index is the record number, which for these
  // traders is also the player number.
  const auto traderWords = [&g](int i, std::int16_t inUse, std::int16_t alignment,
                                std::int16_t fighters) {
    g.word(GameFile::gameData, i, TraderRecord::inUse, inUse)
        .word(GameFile::gameData, i, TraderRecord::alignment, alignment)
        .word(GameFile::gameData, i, TraderRecord::fighters, fighters);
  };
  g.trader(5, "Bob", 3).trader(6, "Eve", 4).trader(7, "Kim", 3).trader(8, "Old").trader(9, "Solo");
  // The expected 80% good is 4 of the 5 records in use, with Eve's -1 the one failure. Bob's
  // alignment of 0 therefore counts as good; were it not, the figure would be 60% at most.
  traderWords(5, 1, 0, 100);
  traderWords(6, 1, -1, 50);
  // An in-use word of 2 pins that a value other than 1 counts as in use, and Kim's -20 fighters
  // are subtracted from the total: -1 + 100 + 50 - 20 + 0 = 129 for the traders.
  traderWords(7, 2, 10, -20);
  // The large 999 makes a mistake visible: a trader not in use adds neither his fighters nor his
  // alignment to the totals.
  traderWords(8, 0, 50, 999);
  traderWords(9, 1, 5, 0);
  // These go through the raw record number, not sectorWord, because the tally's idea of where the
  // sectors start differs from the scans'. The port number here is the eleventh of the 11 ports on
  // the status screen; the other ten are set on real sectors below.
  g.word(GameFile::gameData, 150, SectorRecord::fighters, 7)
      .word(GameFile::gameData, 150, SectorRecord::mines, 3)
      .word(GameFile::gameData, 150, SectorRecord::portNumber, 1)
      .word(GameFile::gameData, 151, SectorRecord::fighters, 1);

  // One sector's deployment. A positive owner is a player number, and a corporation's code is -10
  // minus its number: -13 is corporation 3, -14 is corporation 4. Modes 0, 1 and 2 are defensive,
  // toll and offensive.
  struct Fighters {
    int sector;
    std::int16_t count;
    std::int16_t owner;
    std::int16_t mode;
    double tolls;
  };
  // The counts add up to 2,466. With 8 from records 150 and 151, 129 from the traders and 160 from
  // the planets they make the 2,763 fighters of the status screen. Bob's own scan takes owners 5
  // and -13 with a count other than 0, which gives 1,827 and leaves sector 9 out.
  for (const Fighters& f :
       {Fighters{1, 1500, 5, 0, 0}, Fighters{2, 250, -13, 1, 12345}, Fighters{3, 40, 5, 1, 0},
        Fighters{4, 23, 5, 2, 0}, Fighters{5, 9, 5, 7, 0}, Fighters{6, 500, 6, 0, 0},
        Fighters{7, 60, -14, 2, 0}, Fighters{8, 30, -10, 0, 0}, Fighters{9, 0, 5, 0, 0},
        Fighters{10, 2, 5, 1, 0.5}, Fighters{11, 3, -13, 1, 0.5}, Fighters{16, 5, 0, 0, 0},
        Fighters{17, 44, 9, 0, 0}}) {
    g.sectorWord(f.sector, SectorRecord::fighters, f.count)
        .sectorWord(f.sector, SectorRecord::fighterOwner, f.owner)
        .sectorWord(f.sector, SectorRecord::fighterMode, f.mode)
        .sectorReal(f.sector, SectorRecord::tollCredits, encodeReal6(f.tolls));
  }
  // A toll in a sector whose fighters are not in toll mode is never looked at.
  g.sectorReal(1, SectorRecord::tollCredits, encodeReal6(777));
  // Bob's three counts, 250, -267 and 17, are chosen to add up to exactly 0, so that his mine scan
  // lists rows and still ends with "No mines deployed". The status screen's total takes 250 - 267
  // + 99 = 82 from here and leaves out the 17 in sector 1000.
  for (const auto& [sector, mines, owner] : {std::tuple{1, 250, 5}, std::tuple{2, -267, -13},
                                             std::tuple{12, 99, 6}, std::tuple{1000, 17, -13}}) {
    g.sectorWord(sector, SectorRecord::mines, static_cast<std::int16_t>(mines))
        .sectorWord(sector, SectorRecord::mineOwner, static_cast<std::int16_t>(owner));
  }
  // Ten sectors name a port, and the status screen counts all of them, even 401, which is past the
  // last port. The port listing is stricter: Bob's shows four of the ten.
  for (const auto& [sector, port] :
       {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 7}, std::pair{6, 3}, std::pair{7, 4},
        std::pair{8, 10}, std::pair{13, 5}, std::pair{14, 401}, std::pair{15, 6},
        std::pair{16, 9}}) {
    g.sectorWord(sector, SectorRecord::portNumber, static_cast<std::int16_t>(port));
  }
  // A warp list ends at its first 0. Sector 1's 7 after the 0 must not appear, giving warps 2 and
  // 3, and sector 2's leading 0 hides the 5, giving none. Sector 3 fills all six places, so it has
  // no 0 to end on.
  g.warps(1, {2, 3, 0, 7}).warps(2, {0, 5}).warps(3, {1, 2, 4, 5, 6, 7}).warps(4, {3});
  // Sector 15 has warps and a port but is not among Bob's travelled sectors, so both of his
  // listings must show it as empty.
  g.warps(8, {1}).warps(15, {14, 16}).warps(1000, {999, 1});
  // Sector slots 999 and 1000 read as ports: the fighter-owner word is their "active" word.
  g.sectorWord(999, SectorRecord::fighterOwner, 1)
      .sectorReal(999, SectorRecord::tollCredits, encodeReal6(1000));

  // One port. Capacity is stored in tens of units: 300 means room for 3,000. A negative sign means
  // the port buys the product, and 0 or more means it sells. The active word decides whether the
  // credits join the net worth, so port 3's 16,000,000 with active 0 stay out of the expected
  // 11,200.
  struct Port {
    int number;
    std::int16_t classCode, day, minute, active;
    double credits;
    std::int16_t stock[3], capacity[3], sign[3];
  };
  // Stock grows by half the capacity word per day since the last update. Port 2 is one day old: 0
  // + 2000 / 2 = 1,000, which is 5% of 20,000. Port 9 is 60 minutes old: 300 / 2 * 60 / 1440 =
  // 6.25, so 0 becomes 6 and 2,990 becomes 2,996, while 3,100 is cut to the capacity of 3,000.
  // Port 1 was updated this minute and keeps its stock.
  for (const Port& p : {
           Port{1, 2, kToday, 907, 1, 200, {1500, 2000, 999}, {300, 250, 100}, {-1, 1, 0}},
           Port{2, 1, kToday - 1, 907, 1, 10000, {0, 0, 0}, {2000, 2000, 2000}, {1, -1, 1}},
           Port{3, 3, kToday, 0, 0, 16000000, {100, 100, 100}, {100, 100, 100}, {1, 1, 1}},
           Port{4, 3, kToday, 0, 0, 0, {100, 100, 100}, {100, 100, 100}, {1, 1, 1}},
           Port{5, 0, kToday, 0, 0, 0, {100, 100, 100}, {100, 100, 100}, {1, 1, 1}},
           Port{6, 1, kToday, 0, 0, 0, {100, 100, 100}, {100, 100, 100}, {1, 1, 1}},
           Port{7, 5, kToday + 1, 0, 1, 0.5, {50, -5, 32767}, {0, 100, 1}, {0, -1, -32768}},
           Port{9, 1, kToday, 847, 0, 0, {3100, 0, 2990}, {300, 300, 300}, {-1, -1, -1}},
           Port{10, 1, kToday, 0, 0, 0, {100, 100, 100}, {100, 100, 100}, {1, 1, 1}},
       }) {
    g.portWord(p.number, PortRecord::classCode, p.classCode)
        .portWord(p.number, PortRecord::lastUpdateDay, p.day)
        .portWord(p.number, PortRecord::lastUpdateMinute, p.minute)
        .portWord(p.number, PortRecord::active, p.active)
        .portReal(p.number, PortRecord::credits, encodeReal6(p.credits));
    // The three products lie in consecutive words of each group, so wordAt steps from the group's
    // first word. The order of the products must match the order in the expected listing rows.
    for (int k = 0; k < PortRecord::productCount; ++k) {
      g.portWord(p.number, wordAt(PortRecord::stock, k), p.stock[k])
          .portWord(p.number, wordAt(PortRecord::capacityTens, k), p.capacity[k])
          .portWord(p.number, wordAt(PortRecord::tradeSign, k), p.sign[k]);
    }
  }
  // Slot 400 is given no kind, yet its 4 fighters are in the expected total: fighters are added up
  // for planet slots that do not count as planets.
  g.portWord(399, PlanetRecord::kind, 1)
      .portWord(399, PlanetRecord::citadelLevel, 2)
      .portWord(399, PlanetRecord::fighters, 11)
      .portWord(400, PlanetRecord::fighters, 4);

  // One planet record. The kind decides whether it counts as a planet, while its fighters are
  // added whatever the kind.
  struct Planet {
    int number;
    std::int16_t kind, citadel, fighters;
  };
  // The expected 3 planets and 66% fit kinds above 0 (planets 1 and 2 and slot 399) with citadel
  // levels above 1 (planet 2 and slot 399): 2 of 3 is 66.7, cut to 66. The fighters 100 + 0 + 50 -
  // 5, with 11 and 4 from the port slots, give 160.
  for (const Planet& p :
       {Planet{1, 1, 1, 100}, Planet{2, 2, 3, 0}, Planet{3, 0, 5, 50}, Planet{4, -1, 0, -5}}) {
    g.planetWord(p.number, PlanetRecord::kind, p.kind)
        .planetWord(p.number, PlanetRecord::citadelLevel, p.citadel)
        .planetWord(p.number, PlanetRecord::fighters, p.fighters);
  }

  // Only records 1 and 5 reach the total. Record 8 is not in use, and 0, 150 and 151 are left out
  // as well. So 7 + 20 = 27 aboard ships, 82 in sectors and 3 in record 150 make the 112 mines of
  // the status screen. The excluded counts are large so that including one would show.
  for (const auto& [record, mines] :
       {std::pair{0, 1000}, std::pair{1, 7}, std::pair{5, 20}, std::pair{8, 500},
        std::pair{150, 300}, std::pair{151, 300}}) {
    g.shipMines(record, static_cast<std::int16_t>(mines));
  }
  // The alien count on the screen comes from the days the game has run, not from these records.
  // They supply the good ones, and each expected percentage rests on two of those: 2 of 7 is 28%.
  g.alien(0, 1, 5).alien(1, 1, 0).alien(2, 1, -1).alien(3, 0, 10).alien(50, -1, 32767);
  // A name of exactly eight blanks marks a free corporation, so the slots are first filled with
  // that and then some are overwritten. The order matters: this loop run last would erase the
  // names set below.
  for (int j = 0; j < CorpRecord::count; ++j) {
    g.corpName(j, "        ");
  }
  // These are near misses of the eight-blank marker: seven blanks, nine blanks, eight zero bytes
  // and an empty name. The expected 5 corporations fit numbers 1 to 5 being in business, with
  // these names counted as real ones and number 0 left out.
  g.corpName(0, "Zero").corpName(1, "Alpha").corpName(2, blanks(7)).corpName(3, blanks(9));
  g.corpName(4, std::string(8, '\0')).corpName(5, "");

  // Bob's travelled sectors. Leaving one out turns its rows in both listings into the empty form,
  // whatever its warps and port hold, and drops it from the export's travelledSectors.
  for (const int s : {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 16, 1000}) {
    g.travel(5, s);
  }
  // The first and last sectors are the two ends of the bit map, where an index that is off by one
  // would show.
  g.avoid(5, 1).avoid(5, 1000);
  // Bits past sector 1000 mean nothing.
  g.byte(GameFile::avoids, 5, 125, 0xFF).byte(GameFile::avoids, 5, 131, 0x80);
  // The same stray bits in the travels file, where a reader running past sector 1000 would add
  // rows to the listings.
  g.byte(GameFile::travels, 5, 125, 0xFF).byte(GameFile::travels, 5, 131, 0x80);
  // Solo gets sector 8, whose port lies behind fighters of owner -10, and sector 17 with his own
  // fighters. His tests rely on these two and on his having no avoided sectors.
  g.travel(9, 8).travel(9, 17);
  return g;
}

// Builds the first screen around its three varying parts. daysRow must bring its own blank line,
// and tradersRow its line end; an empty tradersRow leaves no gap, which is how the first day of a
// game looks. The remaining figures are fixed and hold only for the universe above.
std::string statusScreen(const std::string& daysRow, const std::string& stamp,
                         const std::string& tradersRow) {
  return "Command [TL=00:01:00] (?=Help)? V\n"
         "         Kelvaro Game Configuration and Status\n\n"
         " Initial Turns per day 100, fighters 20, credits 1000, holds 15.\n"
         " Inactive players will be deleted after 10 days.\n"
         " Maximum players 150, sectors 1000, ports 400, planets 150.\n"
         " The Maximum number of Planets per sector: 2, Traders on a Corp: 4,\n"
         "                Ships per FedSpace Sector: 3.\n\n"
         "         The StarDock is located in sector 77.\n"
         "         Photon Missiles are disabled.\n"
         "         Ver# 1.03d running under SOMETHING\n"
         "         The local display is OFF AT ALL TIMES.\n" +
         daysRow + "-=-=-=-  Current Stats for " + stamp + " -=-=-=-\n\n" +
         " 11 ports are open for business and have a net worth of 11,200.\n"
         " 3 planets exist in the universe, 66% have Citadels.\n" +
         tradersRow +
         " 2,763 Fighters and 112 Mines are in use throughout the Universe.\n"
         " 5 Corporations are in business.\n\n";
}

// Columns matter to the last blank. A row without a mode or tolls still has the padding up to
// where the next column starts, as sector 5's does. In the footer 24 characters, 29 blanks and the
// 6 of "12,346" end at column 59, the same column in which the toll of sector 2 ends.
const std::string kBobsScans =
    "Command [TL=00:00:57] (?=Help)? G\n\n"
    "                 Deployed  Fighter  Scan\n\n"
    " Sector    Fighters    Personal/Corp    Mode        Tolls\n"
    "===========================================================\n"
    "     1       1,500       Personal    Defensive   \n"
    "     2         250         Corp      Charge Toll     12,345\n"
    "     3          40       Personal    Charge Toll \n"
    "     4          23       Personal    Offensive   \n"
    "     5           9       Personal    \n"
    "    10           2       Personal    Charge Toll          0\n"
    "    11           3         Corp      Charge Toll          0\n"
    "             1,827 Total" +
    blanks(29) +
    "12,346 Total\n\n"
    "Command [TL=00:00:51] (?=Help)? K\n\n"
    "       Deployed  Mine  Scan\n\n"
    " Sector      Mines     Personal/Corp\n"
    "====================================\n"
    "     1         250       Personal\n"
    "     2        -267      Corporate\n"
    "  1000          17      Corporate\n"
    "No mines deployed\n\n";

// The part of the capture from the computer prompt to the end. Both listings have a row for each
// sector from 1 to kSectorCount, so the rows that differ are kept in maps and the rest are
// generated.
std::string bobsListings() {
  std::string text =
      "Command [TL=00:00:47] (?=Help)? C\n"
      "<Computer>\n\n"
      "<Computer activated>\n\n"
      "Computer command (?=Help) ? X\n"
      "<List Avoided Sectors>\n\n"
      "       1    1000\n\n"
      "Computer command (?=Help) ? : \n";
  // Rows that are special or easily got wrong. Those of sectors 2 and 15 are the same as the
  // generated empty row; they are spelled out because both sectors have warp words that must not
  // show.
  const std::map<int, std::string> warpLines = {
      {1, "   1    2    3"},    {2, "   2    0"}, {3, "   3    1    2    4    5    6    7"},
      {4, "   4    3"},         {8, "   8    1"}, {15, "  15    0"},
      {1000, "1000  999    1"},
  };
  // Wide enough for the longest generated row: sector 1000 takes four digits, and four blanks with
  // a 0 make nine characters and the terminator. The snprintf size keeps a longer one from
  // overrunning it.
  char line[16];
  for (int j = 1; j <= kSectorCount; ++j) {
    const auto special = warpLines.find(j);
    std::snprintf(line, sizeof line, "%4d    0", j);
    text += (special != warpLines.end() ? special->second : std::string(line)) + "\n";
  }
  text += "\n: \n";
  // Sector 3 shows port 7, dated in the future, so its stock neither grows nor is cut to capacity.
  // A capacity of 0 gives 0%, and -5 of 1,000 is -0.5%, shown as 0%. The last product has 32767 in
  // room for 10, or 327670%, which wraps in 16 bits: 327670 - 5 * 65536 = -10. In sector 1, 999 of
  // 1,000 is 99.9%, cut to 99%.
  const std::map<int, std::string> portLines = {
      {1, "   1 - 1500  50%   2000  80%    999  99%"},
      {2, "   2   1000   5% - 1000   5%   1000   5%"},
      {3, "   3     50   0% -   -5   0% -32767 -10%"},
      {16, "  16 - 3000 100% -    6   0% - 2996  99%"},
  };
  // The empty row here has one blank before the 0, where the warp listing has four. That
  // difference lets a test search the whole capture for port rows without hitting warp rows.
  for (int j = 1; j <= kSectorCount; ++j) {
    const auto special = portLines.find(j);
    std::snprintf(line, sizeof line, "%4d 0", j);
    text += (special != portLines.end() ? special->second : std::string(line)) + "\n";
  }
  return text +
         "\n: ENDINTERROG\n\n\n\n"
         "Computer command (?=Help) ? Q\n\n"
         "<Computer deactivated>\n\n"
         "Command [TL=00:00:07] (?=Help)? ";
}

// Shared by the capture and export tests. Each test gets its own temporary directory with the game
// in "game" and the capture beside it, so nothing the program writes can be mistaken for a change
// to the game's files.
class HandWorkedRun : public ::testing::Test {
 protected:
  // Writes the game, takes the snapshot, then runs the program in this process. The snapshot must
  // come between the two, or a change made by the run could not be seen. The extra arguments go
  // after the usual ones. A game file altered by a test before this call is written over by the
  // builder's.
  RunOutcome run(const std::string& trader, GameBuilder game = handWorkedUniverse(),
                 std::int64_t clock = testing::kDefaultClock, const std::string& zone = "UTC0",
                 const std::vector<std::string>& moreArguments = {},
                 FileSystem* fileSystem = nullptr) {
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    std::vector<std::string> arguments{trader, capturePath(), "-KV", temp / "game"};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    return testing::runInProcess(arguments, clock, zone, fileSystem);
  }
  std::string capturePath() const { return temp / "bob.cap"; }
  // Returns the file's bytes unconverted, so line ends are compared as they are on disk.
  std::string capture() const {
    const std::vector<std::uint8_t> bytes = fixture::readFileBytes(capturePath());
    return {bytes.begin(), bytes.end()};
  }

  TempDirectory temp;
  // The game directory as it was just before the run; empty until run() has been called, so a test
  // that starts the program another way cannot compare against it.
  std::map<std::string, std::vector<std::uint8_t>> before;
};

// The central comparison: if it fails while the calendar cases pass, the fault lies after the
// status screen. The last check is that a run leaves the game directory byte for byte as it found
// it.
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

// Corporation number 0 would give owner code -10 - 0 = -10, the owner of sector 8's fighters. The
// scan must list only sector 17, and those fighters must still hide port 10 from a trader who has
// no corporation.
TEST_F(HandWorkedRun, ATraderWithoutACorporationOwnsNothingThroughMinusTen) {
  const RunOutcome outcome = run("SOLO");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Player #9, corp #0\r\n"), std::string::npos);
  const std::string text = capture();
  // The total row is worked out like Bob's: "44 Total" ends at column 24, and 34 blanks put the
  // single 0 at column 59. The search starts at the rule under the headings, so a row before
  // sector 17 would make it fail.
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
  // A POSIX zone string, in which the sign counts westward: "GST-10" is ten hours east of UTC and
  // "EST5" five hours west.
  const char* zone;
  std::string daysRow;
  // The shown year is 12 later than the real one and the weekday is four further on: Friday 5
  // January 2024 becomes "Tue Jan 05, 2036". Hour, minute, second, month and day are those of the
  // local time.
  std::string stamp;
  std::string tradersRow;
};

// Test output names a case by its label.
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.label; }

// HandWorkedRun is already a googletest fixture, so only the parameter interface is added;
// deriving from TestWithParam as well would bring in a second Test base.
class CalendarRun : public HandWorkedRun, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarRun, StatusScreenShowsTheDaysAndTheShiftedCalendar) {
  const CalendarCase& c = GetParam();
  const RunOutcome outcome = run("Bob", handWorkedUniverse(c.gameStartDay), c.clock, c.zone);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string text = capture();
  const std::string expected = crlf(statusScreen(c.daysRow, c.stamp, c.tradersRow));
  // Only the first screen is compared, by its length. The port listing after it depends on the
  // clock too, and a case with another date would need its own text.
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

// The alien count is the number of days run, held at 50 at most, and two aliens are good: 2 of 50
// is 4%, 2 of 40 is 5%. It has no lower limit, so a start 7 days ahead gives -7 aliens and 2 / -7
// = -28%. The labels become test names and so may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarRun,
    ::testing::Values(
        CalendarCase{"firstDayHasNoAlienLine", kToday, testing::kDefaultClock, "UTC0",
                     "         This game has been running for 0 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036", ""},
        CalendarCase{"sixtyDaysShowFiftyAliens", kToday - 60, testing::kDefaultClock, "UTC0",
                     "         This game has been running for 60 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and 50 Aliens (4% Good) are active in the game.\n"},
        CalendarCase{"startInTheFuture", kToday + 7, testing::kDefaultClock, "UTC0",
                     "         This game has been running for -7 days.\n\n",
                     "03:07:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and -7 Aliens (-28% Good) are active in the game.\n"},
        CalendarCase{"halfHourEastOfUtc", kToday - 7, testing::kDefaultClock, "IST-5:30",
                     "         This game has been running for 7 days.\n\n",
                     "08:37:09 PM Tue Jan 05, 2036",
                     " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n"},
        // Ten hours east it is already Saturday the 6th locally, while the game day is still
        // Friday's. (A three-letter zone name: the Windows C runtime reads no longer one.)
        CalendarCase{"eastPastMidnight", kToday - 7, testing::kDefaultClock, "GST-10",
                     "         This game has been running for 7 days.\n\n",
                     "01:07:09 AM Wed Jan 06, 2036",
                     " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n"},
        CalendarCase{"westOfUtc", kToday - 7, testing::kDefaultClock, "EST5",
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

#include <cstdlib>

namespace orrel {
namespace {

using testing::runBinary;

// The same comparison through the real executable, which covers what the in-process runs bypass:
// the system clock, the TZ variable and the process's own output streams.
TEST_F(HandWorkedRun, TheProgramUnderAFrozenClockWritesTheSameCapture) {
#ifdef _WIN32
  GTEST_SKIP() << "faketime freezes a POSIX process; the Windows program is run under a frozen "
                  "clock from outside wine";
#endif
  // The shell's status is 0 only if it finds the command. Without faketime the program would read
  // the present time and neither the timestamp nor the port stocks could match.
  if (std::system("command -v faketime >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "faketime is not installed";
  }
  handWorkedUniverse().writeTo(temp.path() / "game");
  // FAKETIME_FMT=%s makes faketime read its argument as seconds since 1970, and this one is the
  // clock of the other runs. The zone is half an hour off the full hours, so 15:07 UTC becomes
  // 20:37. The lower-case name and option also check that both are matched without regard to case.
  const RunOutcome outcome =
      runBinary(temp, "env FAKETIME_FMT=%s TZ=IST-5:30 NO_COLOR= faketime -f 1704467229",
                {"bob", capturePath(), "-kv", temp / "game"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::string dir = temp / "game/";
  // The six files are named in the order they are read, and the player line follows the last of
  // them. A name that is not found would end the run after the first.
  EXPECT_EQ(outcome.out, std::string(testing::kBanner) + "Searching for user \"bob\" ...\r\n" +
                             "Reading " + dir + "KVDATA.DAT\r\nReading " + dir +
                             "SHIPFILE.DAT\r\nReading " + dir + "ALIENS.DAT\r\nReading " + dir +
                             "KVCORP.DAT\r\nReading " + dir + "AVOIDS.DAT\r\nReading " + dir +
                             "TRAVELS.DAT\r\nPlayer #5, corp #3\r\nWriting " + capturePath() +
                             "\r\nDone.\r\n");
  EXPECT_EQ(
      capture(),
      crlf(statusScreen("         This game has been running for 7 days.\n\n",
                        "08:37:09 PM Tue Jan 05, 2036",
                        " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n") +
           kBobsScans + bobsListings()));
}

// Each run checks which stream gets what: the banner goes to standard output even when the run
// fails, and the error goes to standard error. A bad command line ends with 2, a failed write with
// 1.
TEST(Program, ExitStatusesAndStreams) {
  TempDirectory temp;
  const RunOutcome usage = runBinary(temp, "", {"Smith"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, testing::kBanner);  // no escape sequence reaches a file
  EXPECT_EQ(usage.err,
            "** ERROR ** Missing required arguments.\r\n"
            "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n");

  GameBuilder game;
  game.trader(5, "Bob");
  game.writeTo(temp.path());
  // kLacksFullDevice is a reason text, or nullptr where the device exists. /dev/full can be opened
  // but refuses the data written to it, so this reaches the write error and not the open error.
  if (testing::kLacksFullDevice == nullptr) {
    const RunOutcome full = runBinary(temp, "", {"Bob", "/dev/full", "-KV", temp / ""});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "** ERROR ** Unable to write to capture file.\r\n");
  }

  const RunOutcome done = runBinary(temp, "", {"Bob", temp / "out.cap", "-KV", temp / ""});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out.find('\x1b'), std::string::npos);
}

// Both options must answer before any other argument is acted on, and with status 0, although the
// rest of the line would be an error by itself.
TEST(Program, HelpAndVersionAnswerOnStandardOutputAndEndTheRun) {
  TempDirectory temp;
  const RunOutcome version = runBinary(temp, "", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string(testing::kBanner) + "ORREL 1.00\r\n");
  EXPECT_EQ(version.err, "");

  // Met after a name and before a capture and a directory that does not exist: neither is
  // looked at.
  const RunOutcome help =
      runBinary(temp, "", {"Bob", "--help", temp / "out.cap", "-KV", "/no/such/place"});
  EXPECT_EQ(help.status, 0);
  // The text is compared whole, so a new option or a reworded line has to be entered here too. The
  // parts that depend on slashStartsOption are the Windows forms, where "/" also begins an option.
  EXPECT_EQ(
      help.out,
      std::string(testing::kBanner) +
          "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n"
          "\r\n" +
          (PathRules::native().slashStartsOption
               ? "  orrel.exe \"User Name\" cap_filename [/KV kelvaro_dir] [--json FILE]\r\n"
                 "            [--map FILE] [--quiet]\r\n"
                 "  orrel.exe --traders [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe --help | /? | --version\r\n"
               : "  orrel \"User Name\" cap_filename [-KV kelvaro_dir] [--json FILE] [--map "
                 "FILE]\r\n"
                 "        [--quiet]\r\n"
                 "  orrel --traders [-KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel --help | --version\r\n") +
          "\r\n"
          "  User Name        the trader whose screens are captured (ASCII letters in any\r\n"
          "                   case, at most 49 characters); quote a name with blanks\r\n"
          "  cap_filename     the capture file, created or emptied; never a game file\r\n"
          "  -KV kelvaro_dir  the directory of the game's six data files (KVDATA.DAT and\r\n"
          "                   the rest); without it, the current directory\r\n" +
          (PathRules::native().slashStartsOption
               ? "                   (-kv, /KV: any case, \"-\" or \"/\", anywhere on the line)\r\n"
               : "                   (-kv: any case, anywhere on the line)\r\n") +
          "  --json FILE      also write the capture's facts as JSON to FILE, once the\r\n"
          "                   capture is complete; never a game file or the capture\r\n"
          "  --map FILE       also draw the sectors, warps, ports and deployments as an\r\n"
          "                   SVG map in FILE; never a game file or another output\r\n"
          "  --quiet          no banner and no progress lines on standard output (a\r\n"
          "                   capture there is alone); failures still on standard error\r\n"
          "  --traders        list the game's traders, one a line, and exit: the player\r\n"
          "                   number in columns 1-3, the corporation number in 5-10,\r\n"
          "                   the stored name from column 12\r\n" +
          (PathRules::native().slashStartsOption
               ? "  --help, /?       show this help and exit\r\n"
               : "  --help           show this help and exit\r\n") +
          "  --version        show the version and exit\r\n"
          "\r\n"
          "Exit status: 0 done, 1 failure, 2 command-line or directory error.\r\n");
  EXPECT_EQ(help.err, "");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));

  // Near misses of real options: a short form, a doubled dash, extra letters at the end and a
  // missing dash. In the fourth list "-x" comes before "--help", and the earlier argument decides,
  // so no help is shown.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-h"}, {"--KV", "dir"}, {"--helpx"}, {"Bob", "-x", "--help"}, {"-version"}}) {
    SCOPED_TRACE(arguments.front());
    const RunOutcome unknown = runBinary(temp, "", arguments);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, testing::kBanner);
    EXPECT_EQ(unknown.err, std::string("** ERROR ** Unrecognized option.\r\n") + kUsageLine);
  }
}

// The arguments are whether the output is a terminal and the value of NO_COLOR. An empty value
// counts as not set, so only a value with text in it turns the colours off on a terminal.
TEST(Program, ColoursOnlyOnATerminalWithoutNoColor) {
  EXPECT_TRUE(coloursWanted(true, nullptr));
  EXPECT_TRUE(coloursWanted(true, ""));
  EXPECT_FALSE(coloursWanted(true, "1"));
  EXPECT_FALSE(coloursWanted(false, nullptr));
  EXPECT_FALSE(coloursWanted(false, ""));
}

}  // namespace
}  // namespace orrel

// The typed export of the hand-worked universe: the same facts as its capture, value by value,
// and the capture itself not changed by a byte.
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

#include "sample_game.h"
#include "support/export_schema.h"

namespace orrel {
namespace {

using Json = nlohmann::json;

// Bob's export, worked out from the hand-worked capture above.
const char* const kBobsExport = R"({
  "formatVersion": 1,
  "run": {"clockSeconds": 1704467229, "dayNumber": 13153, "minuteOfDay": 907,
          "timestamp": "03:07:09 PM Tue Jan 05, 2036",
          "localTime": "2024-01-05T15:07:09+00:00", "timeZone": "UTC0"},
  "trader": {"typedName": "bOB", "storedName": "Bob", "playerNumber": 5, "corpNumber": 3},
  "settings": {"turnsPerDay": 100, "initialFighters": 20, "initialCredits": 1000,
               "initialHolds": 15, "inactiveDays": 10, "maximumPlayers": 150,
               "maximumSectors": 1000, "maximumPorts": 400, "maximumPlanets": 150,
               "planetsPerSector": 2, "tradersPerCorp": 4, "shipsPerFedSector": 3,
               "stardockSector": 77, "photonWaveSeconds": 0, "localDisplayOn": false,
               "daysRunning": 7},
  "universe": {"ports": 11, "netWorth": 11200, "planets": 3, "citadelPercent": 66,
               "traders": 5, "goodTraderPercent": 80, "aliens": 7, "goodAlienPercent": 28,
               "fighters": 2763, "mines": 112, "corporations": 5},
  "fighterScan": {
    "sectors": [
      {"sector": 1, "count": 1500, "owner": "personal", "mode": "defensive"},
      {"sector": 2, "count": 250, "owner": "corporate", "mode": "toll", "tolls": 12345},
      {"sector": 3, "count": 40, "owner": "personal", "mode": "toll"},
      {"sector": 4, "count": 23, "owner": "personal", "mode": "offensive"},
      {"sector": 5, "count": 9, "owner": "personal"},
      {"sector": 10, "count": 2, "owner": "personal", "mode": "toll", "tolls": 0},
      {"sector": 11, "count": 3, "owner": "corporate", "mode": "toll", "tolls": 0}
    ],
    "totalFighters": 1827, "totalTolls": 12346},
  "mineScan": {
    "sectors": [
      {"sector": 1, "count": 250, "owner": "personal"},
      {"sector": 2, "count": -267, "owner": "corporate"},
      {"sector": 1000, "count": 17, "owner": "corporate"}
    ],
    "totalMines": 0},
  "avoidedSectors": [1, 1000],
  "travelledSectors": [
    {"sector": 1, "warps": [2, 3], "port": 1},
    {"sector": 2, "warps": [], "port": 2},
    {"sector": 3, "warps": [1, 2, 4, 5, 6, 7], "port": 7},
    {"sector": 4, "warps": [3]},
    {"sector": 5, "warps": []},
    {"sector": 6, "warps": [], "port": 3},
    {"sector": 7, "warps": [], "port": 4},
    {"sector": 8, "warps": [1], "port": 10},
    {"sector": 13, "warps": [], "port": 5},
    {"sector": 14, "warps": []},
    {"sector": 16, "warps": [], "port": 9},
    {"sector": 1000, "warps": [999, 1]}
  ],
  "ports": [
    {"sector": 1, "port": 1, "products": [
      {"stock": 1500, "percentFull": 50, "trade": "buying"},
      {"stock": 2000, "percentFull": 80, "trade": "selling"},
      {"stock": 999, "percentFull": 99, "trade": "selling"}]},
    {"sector": 2, "port": 2, "products": [
      {"stock": 1000, "percentFull": 5, "trade": "selling"},
      {"stock": 1000, "percentFull": 5, "trade": "buying"},
      {"stock": 1000, "percentFull": 5, "trade": "selling"}]},
    {"sector": 3, "port": 7, "products": [
      {"stock": 50, "percentFull": 0, "trade": "selling"},
      {"stock": -5, "percentFull": 0, "trade": "buying"},
      {"stock": 32767, "percentFull": -10, "trade": "buying"}]},
    {"sector": 16, "port": 9, "products": [
      {"stock": 3000, "percentFull": 100, "trade": "buying"},
      {"stock": 6, "percentFull": 0, "trade": "buying"},
      {"stock": 2996, "percentFull": 99, "trade": "buying"}]}
  ],
  "tradePairs": [
    {"sectors": [1, 3], "firstSells": [1, 2], "secondSells": [0]}
  ]
})";

// The capture for Bob with the default game, clock and zone. It already has the line ends found on
// disk and is compared with capture() directly.
std::string bobsCapture() {
  return crlf(
      statusScreen("         This game has been running for 7 days.\n\n",
                   "03:07:09 PM Tue Jan 05, 2036",
                   " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n") +
      kBobsScans + bobsListings());
}

// Adds the JSON output to the fixture. The capture is still written by the same run, so each test
// can check both files.
class ExportRun : public HandWorkedRun {
 protected:
  std::string jsonPath() const { return temp / "bob.json"; }
  RunOutcome runWithJson(const std::string& trader, GameBuilder game = handWorkedUniverse(),
                         std::int64_t clock = testing::kDefaultClock,
                         const std::string& zone = "UTC0") {
    return run(trader, std::move(game), clock, zone, {"--json", jsonPath()});
  }
  std::string jsonText() const {
    const std::vector<std::uint8_t> bytes = fixture::readFileBytes(jsonPath());
    return {bytes.begin(), bytes.end()};
  }
  // Throws if the file is not valid JSON, which fails the test at this point. It reads the file
  // anew on each call.
  Json document() const { return Json::parse(jsonText()); }
  // The console of a complete run with an export: the capture's lines, then the export's.
  std::string console(const std::string& trader, const std::string& exportName) const {
    // An empty exportName means that no line for the export is expected. The player line is Bob's,
    // so this serves only for runs that find him; the name in the search line is repeated as it
    // was typed.
    const std::string dir = temp / "game/";
    return std::string(testing::kBanner) + "Searching for user \"" + trader + "\" ...\r\n" +
           fixture::readingLines(dir, 6) + "Player #5, corp #3\r\nWriting " + capturePath() +
           "\r\n" + (exportName.empty() ? "" : "Writing " + exportName + "\r\n") + "Done.\r\n";
  }
};

TEST_F(ExportRun, HoldsTheHandWorkedFiguresAndLeavesTheCaptureAsItWas) {
  const RunOutcome outcome = runWithJson("bOB");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, console("bOB", jsonPath()));
  EXPECT_EQ(capture(), bobsCapture());
  const Json expected = Json::parse(kBobsExport);
  const Json actual = document();
  // Parsed objects are compared without regard to the order of their keys, which is why the order
  // is checked on the text further down. On a failure the message is a patch that turns the
  // expected document into the actual one.
  EXPECT_TRUE(actual == expected) << Json::diff(expected, actual).dump(1);
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  // Keys keep the order of the screens, and the text is indented for reading.
  const std::string text = jsonText();
  // Two blanks of indent, with formatVersion first. A parsed document could show neither, nor the
  // line end after the last brace.
  EXPECT_EQ(text.rfind("{\n  \"formatVersion\": 1,\n  \"run\": {\n", 0), 0u) << text;
  EXPECT_LT(text.find("\"fighterScan\""), text.find("\"mineScan\""));
  EXPECT_EQ(text.back(), '\n');
}

// Guards the plain run against side effects of the export: the same console lines without the
// second "Writing", the same capture and no JSON file.
TEST_F(ExportRun, WithoutTheOptionNothingChanges) {
  const RunOutcome outcome = run("bOB");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, console("bOB", ""));
  EXPECT_EQ(capture(), bobsCapture());
  EXPECT_FALSE(std::filesystem::exists(jsonPath()));
}

// The typed name keeps its capitals while the stored one is the record's. The scans and lists with
// nothing in them must be present as empty arrays with totals of 0, not left out.
TEST_F(ExportRun, ATraderWithoutACorporationSeesOnlyHisOwn) {
  ASSERT_EQ(runWithJson("SOLO").status, 0);
  const Json doc = document();
  EXPECT_EQ(doc["trader"], Json::parse(R"({"typedName": "SOLO", "storedName": "Solo",
                                            "playerNumber": 9, "corpNumber": 0})"));
  EXPECT_EQ(doc["fighterScan"], Json::parse(R"({"sectors": [{"sector": 17, "count": 44,
      "owner": "personal", "mode": "defensive"}], "totalFighters": 44, "totalTolls": 0})"));
  EXPECT_EQ(doc["mineScan"], Json::parse(R"({"sectors": [], "totalMines": 0})"));
  EXPECT_EQ(doc["avoidedSectors"], Json::array());
  // Sector 8's port is guarded by owner -10, nobody's corporation for Solo.
  EXPECT_EQ(doc["travelledSectors"], Json::parse(R"([{"sector": 8, "warps": [1], "port": 10},
                                                     {"sector": 17, "warps": []}])"));
  EXPECT_EQ(doc["ports"], Json::array());
}

TEST_F(ExportRun, TheFirstDayHasNoTraderAndAlienFigures) {
  ASSERT_EQ(runWithJson("Bob", handWorkedUniverse(kToday)).status, 0);
  const Json doc = document();
  EXPECT_EQ(doc["settings"]["daysRunning"], 0);
  // The whole object is compared, so this also proves that the two trader figures and the two
  // alien figures are absent, not null or 0. The capture drops the same row on that day.
  EXPECT_EQ(doc["universe"], Json::parse(R"({"ports": 11, "netWorth": 11200, "planets": 3,
      "citadelPercent": 66, "fighters": 2763, "mines": 112, "corporations": 5})"));
}

TEST_F(ExportRun, TheTimeZoneMovesTheLocalTimesOnly) {
  ASSERT_EQ(runWithJson("Bob", handWorkedUniverse(), testing::kDefaultClock, "GST-10").status, 0);
  // The day number and minute stay at 13153 and 907, since they follow UTC. Both local times move
  // ten hours on, past midnight; localTime keeps the real year and names its offset, while
  // timestamp has the shifted year of the screen.
  EXPECT_EQ(document()["run"], Json::parse(R"({"clockSeconds": 1704467229, "dayNumber": 13153,
      "minuteOfDay": 907, "timestamp": "01:07:09 AM Wed Jan 06, 2036",
      "localTime": "2024-01-06T01:07:09+10:00", "timeZone": "GST-10"})"));
}

// Credits past what a double holds are "inf" in the capture and the same text here; a finite
// value beyond 64 bits is still a number.
TEST_F(ExportRun, ValuesTheCaptureCannotShowAsNumbersAreItsText) {
  GameBuilder game = handWorkedUniverse();
  // The first argument is the exponent with a bias of 129, so 129 + 70 stands for 2 to the power
  // 70. An exponent of 2000 means 2 to the power 1871, far past a double's limit of 2 to the power
  // 1024, and is read as infinity.
  game.sectorReal(2, SectorRecord::tollCredits, fixture::real6(2000, 0))
      .sectorReal(11, SectorRecord::tollCredits, fixture::real6(129 + 70, 0))
      .portReal(1, PortRecord::credits, fixture::real6(2000, 0));
  ASSERT_EQ(runWithJson("Bob", game).status, 0);
  EXPECT_NE(capture().find("Charge Toll        inf\r\n"), std::string::npos);
  const Json doc = document();
  // Indexes are places in the scan, not sector numbers: 1 is sector 2 and 6 is sector 11. One
  // infinite toll makes the total infinite too, so it also turns into text.
  EXPECT_EQ(doc["fighterScan"]["sectors"][1]["tolls"], "inf");
  EXPECT_EQ(doc["fighterScan"]["sectors"][6]["tolls"].get<double>(), std::ldexp(1.0, 70));
  EXPECT_EQ(doc["fighterScan"]["totalTolls"], "inf");
  EXPECT_EQ(doc["universe"]["netWorth"], "inf");
}

// Names are the game's code page: each byte becomes its character, whatever the case of the
// ASCII letters typed.
TEST_F(ExportRun, NamesAreDecodedFromTheGamesCodePage) {
  GameBuilder game = handWorkedUniverse();
  // Byte 0x94 is the o with diaeresis, 0xE1 the sharp s and 0xB0 a light shade block. The control
  // byte 0x01 is expected back as the control character, not as the picture a DOS screen draws for
  // it.
  game.counted(GameFile::gameData, 5, TraderRecord::name, "B\x94\xE1 \xB0\x01");
#ifdef _WIN32
  // Typed as the characters themselves: a Windows command line holds no code page bytes (these
  // have the same bytes in the code pages 437 and 850).
  const std::string typed = "b\xC3\xB6\xC3\x9F \xE2\x96\x91\x01";
#else
  const std::string typed = "b\x94\xE1 \xB0\x01";
#endif
  ASSERT_EQ(runWithJson(typed, game).status, 0);
  EXPECT_EQ(document()["trader"]["typedName"], "b\xC3\xB6\xC3\x9F \xE2\x96\x91\x01");
  EXPECT_EQ(document()["trader"]["storedName"], "B\xC3\xB6\xC3\x9F \xE2\x96\x91\x01");
}

// The export keeps the capture's safety rules: never over a game file or the capture, however
// it is named, refused before the capture is opened (which then stays as it was); a failure
// after that is reported with status 1 and the capture stays whole.
enum class Reached { refusedBeforeTheCapture, theCapture, theExport };

// One way for the export to go wrong, with the text and the progress expected from it.
struct ExportFault {
  const char* label;
  // The export's path, given the run's temporary directory; it may make links first.
  std::function<std::string(const TempDirectory&, const std::string& capture)> path;
  const char* message;  // "%s" stands for the path
  // Empty when no second line from the system is expected. It must not be nullptr, since its first
  // character is read.
  const char* systemError;
  Reached reached;      // how far the run got
  const char* lacking;  // why the platform cannot make the case, or nullptr
};

void PrintTo(const ExportFault& c, std::ostream* out) { *out << c.label; }

class ExportFaultRun : public ExportRun, public ::testing::WithParamInterface<ExportFault> {};

TEST_P(ExportFaultRun, EndsWithItsMessageAndKeepsTheCaptureWhole) {
  const ExportFault& c = GetParam();
  if (c.lacking != nullptr) {
    GTEST_SKIP() << c.lacking;
  }
  // The game is written here as well as in run(), because a case's path function may link to one
  // of its files, and that has to exist first. The same holds for the capture, which the hard link
  // needs.
  handWorkedUniverse().writeTo(temp.path() / "game");
  // The unnamed stream is closed at the end of this statement, so the byte is on disk before the
  // run. That single byte is what shows whether the run opened the capture: opening it for writing
  // would have emptied it.
  std::ofstream(capturePath()).put('x');
  const std::string earlierCapture = "x";
  const std::string path = c.path(temp, capturePath());
  const RunOutcome outcome =
      run("bOB", handWorkedUniverse(), testing::kDefaultClock, "UTC0", {"--json", path});
  EXPECT_EQ(outcome.status, 1);
  std::string message = c.message;
  // Replaces the first "%s" with the path. A message without one would make replace throw, so each
  // case's text must contain it.
  message.replace(message.find("%s"), 2, path);
  if (*c.systemError != '\0') {
    message += std::string("          : ") + c.systemError + "\n";
  }
  EXPECT_EQ(outcome.err, message);
  const std::string done = console("bOB", c.reached == Reached::theExport ? path : "");
  // A failed run ends before "Done.", so that line is taken off the end. For a refusal the
  // capture's own "Writing" line, now the last, is taken off as well.
  const std::string throughCapture = done.substr(0, done.size() - std::string("Done.\r\n").size());
  if (c.reached == Reached::refusedBeforeTheCapture) {
    const std::string writing = "Writing " + capturePath() + "\r\n";
    EXPECT_EQ(outcome.out, throughCapture.substr(0, throughCapture.size() - writing.size()));
    EXPECT_EQ(capture(), earlierCapture);
  } else {
    EXPECT_EQ(outcome.out, throughCapture);
    EXPECT_EQ(capture(), bobsCapture());
  }
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

constexpr const char* kIsGameFile =
    "** ERROR ** The JSON file \"%s\" is a game data file; it is not overwritten.\r\n";
constexpr const char* kIsCapture =
    "** ERROR ** The JSON file \"%s\" is the capture file; it is not overwritten.\r\n";
constexpr const char* kCannotOpen =
    "** ERROR ** Unable to open the JSON file \"%s\" for writing.\r\n";

// The first five cases are refused and leave the old capture; the other three fail only at the
// export and leave a complete new one. Links are included because they give a file a second name
// that a comparison of path texts would miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFaultRun,
    ::testing::Values(
        ExportFault{
            "aGameFile",
            [](const TempDirectory& t, const std::string&) { return t / "game/KVDATA.DAT"; },
            kIsGameFile, "", Reached::refusedBeforeTheCapture, nullptr},
        ExportFault{"aGameFileByALink",
                    [](const TempDirectory& t, const std::string&) {
                      std::filesystem::create_symlink(t / "game/TRAVELS.DAT", t / "link.json");
                      return t / "link.json";
                    },
                    kIsGameFile, "", Reached::refusedBeforeTheCapture,
                    testing::kLacksSymbolicLinks},
        // The next run would read it as the game's data.
        ExportFault{
            "aGameFileNameInAnotherCase",
            [](const TempDirectory& t, const std::string&) { return t / "game/Kvcorp.dat"; },
            kIsGameFile, "", Reached::refusedBeforeTheCapture, nullptr},
        ExportFault{"theCapture", [](const TempDirectory&, const std::string& cap) { return cap; },
                    kIsCapture, "", Reached::refusedBeforeTheCapture, nullptr},
        ExportFault{"theCaptureByAHardLink",
                    [](const TempDirectory& t, const std::string& cap) {
                      // A hard link has no target to follow: both names are the same file, and
                      // only its identity on disk can reveal that.
                      std::filesystem::create_hard_link(cap, t / "hard.json");
                      return t / "hard.json";
                    },
                    kIsCapture, "", Reached::refusedBeforeTheCapture, nullptr},
        ExportFault{"inAMissingDirectory",
                    [](const TempDirectory& t, const std::string&) { return t / "none/x.json"; },
                    kCannotOpen, "No such file or directory", Reached::theCapture, nullptr},
        ExportFault{"aDirectory",
                    [](const TempDirectory& t, const std::string&) { return t / "game"; },
                    kCannotOpen, "Is a directory", Reached::theCapture, nullptr},
        ExportFault{
            "aFullDevice",
            [](const TempDirectory&, const std::string&) { return std::string("/dev/full"); },
            "** ERROR ** Unable to write to the JSON file \"%s\".\r\n", "", Reached::theExport,
            testing::kLacksFullDevice}),
    [](const auto& info) { return info.param.label; });

// One file at a time: the export is opened only after the capture has been closed.
TEST_F(ExportRun, IsOpenedOnlyOnceTheCaptureIsClosed) {
  testing::TrackingFileSystem files;
  ASSERT_EQ(run("Bob", handWorkedUniverse(), testing::kDefaultClock, "UTC0", {"--json", jsonPath()},
                &files)
                .status,
            0);
  // Without this check a run that opened fewer than two files would make size() - 2 wrap around to
  // a huge index.
  ASSERT_GE(files.opened.size(), 2u);
  EXPECT_EQ(files.opened[files.opened.size() - 2], capturePath());
  EXPECT_EQ(files.opened.back(), jsonPath());
  // The limit covers the whole run, so the game's files are not held open together either.
  EXPECT_EQ(files.mostOpenAtOnce, 1);
}

// Checks the published schema from both sides: it must take real exports of every shape listed
// here and turn down documents with a single fault.
TEST(ExportSchema, AcceptsEveryDocumentAndRejectsScreenText) {
  if (testing::kLacksSchemaValidator != nullptr) {
    GTEST_SKIP() << testing::kLacksSchemaValidator;
  }
  TempDirectory temp;
  std::vector<std::string> documents;
  // Runs one complete export and adds its path to the list. The label names the game directory,
  // the capture and the JSON file, so it must differ for each call.
  const auto exportOf = [&](const std::string& label, const std::string& trader, GameBuilder game,
                            const std::string& zone) {
    game.writeTo(temp.path() / label);
    const std::string json = temp / (label + ".json");
    const RunOutcome outcome = testing::runInProcess(
        {trader, temp / (label + ".cap"), "-KV", temp / label, "--json", json},
        testing::kDefaultClock, zone);
    EXPECT_EQ(outcome.status, 0) << label << outcome.err;
    documents.push_back(json);
  };
  // This one must stay first, because the broken documents below are made from documents[0]. The
  // others bring in the optional shapes: a trader without a corporation, a first day without
  // trader figures, infinite values as text and a game with almost nothing in it.
  exportOf("bob", "Bob", handWorkedUniverse(), "UTC0");
  exportOf("solo", "Solo", handWorkedUniverse(), "EST5");
  exportOf("firstDay", "Bob", handWorkedUniverse(kToday), "IST-5:30");
  exportOf("sample", sample::kSampleTrader, sample::buildSampleGame(kToday, 907), "GST-10");
  GameBuilder infinite = handWorkedUniverse();
  infinite.sectorReal(2, SectorRecord::tollCredits, fixture::real6(2000, 0))
      .portReal(1, PortRecord::credits, fixture::real6(2000, 0));
  exportOf("infinite", "Bob", infinite, "UTC0");
  GameBuilder bare;
  bare.trader(5, "Bob");
  exportOf("bare", "Bob", bare, "UTC0");
  EXPECT_TRUE(testing::exportSchemaAccepts(documents));

  // What a reader of the screens would have had to scrape is not a document.
  std::vector<std::string> broken;
  const Json good = Json::parse(fixture::readFileBytes(documents[0]));
  // Each pointer leads to a value that Bob's export really has, such as his first travelled
  // sector's second warp, 3. A pointer to nothing could add a key and so break the document for
  // another reason.
  for (const auto& [label, pointer, value] :
       {std::tuple{"grouped", "/universe/fighters", Json("2,763")},
        std::tuple{"ownerWord", "/fighterScan/sectors/0/owner", Json("Personal")},
        std::tuple{"tollText", "/fighterScan/totalTolls", Json("12,346")},
        std::tuple{"sectorZero", "/travelledSectors/0/sector", Json(0)},
        std::tuple{"warpZero", "/travelledSectors/0/warps/1", Json(0)},
        std::tuple{"percentSign", "/ports/0/products/0/percentFull", Json("50%")}}) {
    // A fresh copy each time, so that a document carries one fault and its rejection can be put
    // down to that.
    Json bad = good;
    bad[Json::json_pointer(pointer)] = value;
    const std::string path = temp / (std::string(label) + ".json");
    std::ofstream(path) << bad.dump();
    broken.push_back(path);
  }
  Json missing = good;
  // Only one of the four trader and alien figures is removed. All four may be missing together, as
  // on the first day, but a document with some of them is not valid.
  missing["universe"].erase("aliens");
  std::ofstream(temp / "missing.json") << missing.dump();
  broken.push_back(temp / "missing.json");
  // With false as its second argument the helper is asked to confirm that these documents are
  // rejected, so true is again the good answer.
  EXPECT_TRUE(testing::exportSchemaAccepts(broken, false));
}

}  // namespace
}  // namespace orrel
