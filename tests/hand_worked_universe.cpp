/*
 * Builds the game files of one small universe and, apart from them, the text a run for Bob should
 * produce from those files. handWorkedUniverse puts settings, records, warps and visit bits into
 * one GameBuilder. bobsCapture joins statusScreen, kBobsScans and bobsListings in that order and
 * converts the line ends once, so those pieces stay in plain "\n". No figure is computed from the
 * universe: a changed count, owner, toll or visit has to be worked through the expected literals
 * again by hand.
 */
#include "hand_worked_universe.h"

#include <cstdio>
#include <map>

#include "gamedata/records.h"

namespace orrel::hand_worked {

using fixture::encodeReal6;
using fixture::GameBuilder;
using fixture::GameFile;

// gameStartDay reaches only its settings word. The ports' update days hang on kToday instead, so a
// run at another clock also changes how much their stock has regrown.
GameBuilder handWorkedUniverse(std::int16_t gameStartDay) {
  GameBuilder g;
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

  // A record counts as in use when its word is not zero, so Kim's 2 counts and Old's 999 fighters
  // do not. Records 1, 5, 6, 7 and 9 make the 5 traders; all but Eve, at -1, are good, giving 4 of
  // 5 or 80%, with Bob's alignment of 0 on the good side.
  const auto traderWords = [&g](int i, std::int16_t inUse, std::int16_t alignment,
                                std::int16_t fighters) {
    g.word(GameFile::gameData, i, TraderRecord::inUse, inUse)
        .word(GameFile::gameData, i, TraderRecord::alignment, alignment)
        .word(GameFile::gameData, i, TraderRecord::fighters, fighters);
  };
  g.trader(5, "Bob", 3).trader(6, "Eve", 4).trader(7, "Kim", 3).trader(8, "Old").trader(9, "Solo");
  traderWords(5, 1, 0, 100);
  traderWords(6, 1, -1, 50);
  traderWords(7, 2, 10, -20);
  traderWords(8, 0, 50, 999);
  traderWords(9, 1, 5, 0);
  // The port number here makes the eleventh open port; the other ten come from the sectors given
  // port numbers below.
  g.word(GameFile::gameData, 150, SectorRecord::fighters, 7)
      .word(GameFile::gameData, 150, SectorRecord::mines, 3)
      .word(GameFile::gameData, 150, SectorRecord::portNumber, 1)
      .word(GameFile::gameData, 151, SectorRecord::fighters, 1);

  // A positive owner is a trader's record number; a corporation's is -10 less its number, so corp
  // 3 is -13, corp 4 is -14 and no corp gives -10. Modes 0, 1 and 2 print as Defensive, Charge
  // Toll and Offensive, and another value leaves the column empty.
  struct Fighters {
    int sector;
    std::int16_t count;
    std::int16_t owner;
    std::int16_t mode;
    double tolls;
  };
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
  // Bob's three rows cancel out: 250 - 267 + 17 = 0. That is why his mine scan ends in "No mines
  // deployed" beneath a list of mines; a change to one of these counts would call for a different
  // last line.
  for (const auto& [sector, mines, owner] : {std::tuple{1, 250, 5}, std::tuple{2, -267, -13},
                                             std::tuple{12, 99, 6}, std::tuple{1000, 17, -13}}) {
    g.sectorWord(sector, SectorRecord::mines, static_cast<std::int16_t>(mines))
        .sectorWord(sector, SectorRecord::mineOwner, static_cast<std::int16_t>(owner));
  }
  // Bob's port list gives stock for sectors 1, 2, 3 and 16 alone. In 6, 7 and 8 another owner's
  // fighters stand over the port, 13 leads to class 0, 14 points past the last port, 400, and 15
  // is unvisited. Owner 0 in sector 16 does not hide its port.
  for (const auto& [sector, port] :
       {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 7}, std::pair{6, 3}, std::pair{7, 4},
        std::pair{8, 10}, std::pair{13, 5}, std::pair{14, 401}, std::pair{15, 6},
        std::pair{16, 9}}) {
    g.sectorWord(sector, SectorRecord::portNumber, static_cast<std::int16_t>(port));
  }
  // A zero ends a warp list: sector 1 shows 2 and 3 but not 7, and sector 2, which starts with a
  // zero, shows no warps at all.
  g.warps(1, {2, 3, 0, 7}).warps(2, {0, 5}).warps(3, {1, 2, 4, 5, 6, 7}).warps(4, {3});
  g.warps(8, {1}).warps(15, {14, 16}).warps(1000, {999, 1});
  // Sector slots 999 and 1000 read as ports: the fighter-owner word is their "active" word.
  g.sectorWord(999, SectorRecord::fighterOwner, 1)
      .sectorReal(999, SectorRecord::tollCredits, encodeReal6(1000));

  // Capacity is in tens, so 300 stands for 3,000 units. Only active ports add credits to the net
  // worth: 200 + 10,000 + 0.5, and 1,000 from slot 999, shown as 11,200. Port 3's 16,000,000 stays
  // out because its active word is 0.
  struct Port {
    int number;
    std::int16_t classCode, day, minute, active;
    double credits;
    std::int16_t stock[3], capacity[3], sign[3];
  };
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
    for (int k = 0; k < PortRecord::productCount; ++k) {
      g.portWord(p.number, wordAt(PortRecord::stock, k), p.stock[k])
          .portWord(p.number, wordAt(PortRecord::capacityTens, k), p.capacity[k])
          .portWord(p.number, wordAt(PortRecord::tradeSign, k), p.sign[k]);
    }
  }
  g.portWord(399, PlanetRecord::kind, 1)
      .portWord(399, PlanetRecord::citadelLevel, 2)
      .portWord(399, PlanetRecord::fighters, 11)
      .portWord(400, PlanetRecord::fighters, 4);

  struct Planet {
    int number;
    std::int16_t kind, citadel, fighters;
  };
  // Fighters count whatever the planet's kind: 100 + 0 + 50 - 5, with 11 + 4 from the two port
  // slots, put 160 into the status screen's total.
  for (const Planet& p :
       {Planet{1, 1, 1, 100}, Planet{2, 2, 3, 0}, Planet{3, 0, 5, 50}, Planet{4, -1, 0, -5}}) {
    g.planetWord(p.number, PlanetRecord::kind, p.kind)
        .planetWord(p.number, PlanetRecord::citadelLevel, p.citadel)
        .planetWord(p.number, PlanetRecord::fighters, p.fighters);
  }

  // Only the mines of records in use are tallied, here 7 and 20. Records 0, 8, 150 and 151 carry
  // large counts that would show at once in the total of 112.
  for (const auto& [record, mines] :
       {std::pair{0, 1000}, std::pair{1, 7}, std::pair{5, 20}, std::pair{8, 500},
        std::pair{150, 300}, std::pair{151, 300}}) {
    g.shipMines(record, static_cast<std::int16_t>(mines));
  }
  g.alien(0, 1, 5).alien(1, 1, 0).alien(2, 1, -1).alien(3, 0, 10).alien(50, -1, 32767);
  // Eight blanks mark a slot with no corporation. Names that differ from that only in length, or
  // that hold NULs, are not the same mark, and the status screen counts 5 corporations.
  for (int j = 0; j < CorpRecord::count; ++j) {
    g.corpName(j, "        ");
  }
  g.corpName(0, "Zero").corpName(1, "Alpha").corpName(2, blanks(7)).corpName(3, blanks(9));
  g.corpName(4, std::string(8, '\0')).corpName(5, "");

  for (const int s : {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 16, 1000}) {
    g.travel(5, s);
  }
  g.avoid(5, 1).avoid(5, 1000);
  // Bits past sector 1000 mean nothing.
  g.byte(GameFile::avoids, 5, 125, 0xFF).byte(GameFile::avoids, 5, 131, 0x80);
  // The 1,000 sector bits fill bytes 0 to 124, so byte 125 is the first one past them.
  g.byte(GameFile::travels, 5, 125, 0xFF).byte(GameFile::travels, 5, 131, 0x80);
  g.travel(9, 8).travel(9, 17);
  return g;
}

// The fixed totals follow from the universe. Fighters: 2,466 in sectors, 8 in records 150 and 151,
// 129 with traders and 160 on planets make 2,763. Mines: 250 - 267 + 99 in sectors, 3 in record
// 150 and 27 on ships make 112; the 17 in sector 1000 are left out. Percentages are cut, not
// rounded: 2 of 3 is 66%.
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

// The fighter total is 1,500 + 250 + 40 + 23 + 9 + 2 + 3 = 1,827; sector 9 has no row because its
// count is 0. Tolls add up to 12,345 + 0.5 + 0.5 = 12,346, without the 777 in sector 1. The 29
// blanks end that sum in the tolls column.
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

std::string bobsListings() {
  std::string text =
      "Command [TL=00:00:47] (?=Help)? C\n"
      "<Computer>\n\n"
      "<Computer activated>\n\n"
      "Computer command (?=Help) ? X\n"
      "<List Avoided Sectors>\n\n"
      "       1    1000\n\n"
      "Computer command (?=Help) ? : \n";
  // Sector 15 shows 0 in spite of its two warps, since Bob has not been there.
  const std::map<int, std::string> warpLines = {
      {1, "   1    2    3"},    {2, "   2    0"}, {3, "   3    1    2    4    5    6    7"},
      {4, "   4    3"},         {8, "   8    1"}, {15, "  15    0"},
      {1000, "1000  999    1"},
  };
  char line[16];
  // Each sector gets a line, visited or not, and those without an entry in the map get the plain 0
  // form.
  for (int j = 1; j <= kSectorCount; ++j) {
    const auto special = warpLines.find(j);
    std::snprintf(line, sizeof line, "%4d    0", j);
    text += (special != warpLines.end() ? special->second : std::string(line)) + "\n";
  }
  text += "\n: \n";
  // Percentages are cut to whole numbers, and a leading "-" marks a negative trade sign. Stock
  // regrows by 5% of capacity a day: port 2 gains 1,000 of 20,000, and port 9, an hour old, gains
  // 6.25 of 3,000, so 2,990 becomes 2,996 while 3,100 is held to 3,000. Port 7, dated tomorrow,
  // does not grow; its 32,767 of 10 is 327,670%, which wraps in 16 bits to -10.
  const std::map<int, std::string> portLines = {
      {1, "   1 - 1500  50%   2000  80%    999  99%"},
      {2, "   2   1000   5% - 1000   5%   1000   5%"},
      {3, "   3     50   0% -   -5   0% -32767 -10%"},
      {16, "  16 - 3000 100% -    6   0% - 2996  99%"},
  };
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

std::string bobsCapture() {
  return crlf(
      statusScreen("         This game has been running for 7 days.\n\n",
                   "03:07:09 PM Tue Jan 05, 2036",
                   " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n") +
      kBobsScans + bobsListings());
}

}  // namespace orrel::hand_worked
