/*
 * Fills a GameBuilder with the contents of a Kelvaro game and hands it back; the caller turns it
 * into files with writeTo. The sample and maximal builders draw their varied values from a seeded
 * Dice local to the call, so the same day and minute give the same game, while the empty one needs
 * no rolls. A roll advances one sequence shared by the whole builder, so adding, removing or
 * reordering one changes the values drawn after it. The sample trader keeps the same stream record
 * in all three builders, and its deployments, travels and avoided sectors are tied to that record
 * or to its corporation's code.
 */
#include "sample_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel::sample {

namespace {

using fixture::GameBuilder;
using fixture::GameFile;

// A small fixed generator, so that every sample made on the same day is the same.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  // Steps a linear congruential generator, whose unsigned arithmetic wraps modulo 2^32, then drops
  // the low 8 bits because those repeat with short periods. The 24 bits left allow at most
  // 16,777,216 different results, so a wider span could not be covered in full. high must not be
  // below low: high = low - 1 would make the divisor zero. For example, roll(-300, 900) takes the
  // remainder by 1201 and adds -300.
  int roll(int low, int high) {  // low to high inclusive
    state_ = state_ * 1664525u + 1013904223u;
    return low + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(high - low + 1));
  }

 private:
  std::uint32_t state_;
};

// Narrows without a check, so the ranges that callers roll have to stay within -32768 to 32767.
std::int16_t word(int value) { return static_cast<std::int16_t>(value); }

// The first name holds a letter beyond ASCII (o with diaeresis, 0x94 in code page 437), so that
// a name typed in UTF-8 can be tried on the sample.
const char* const kTraderNames[] = {
    "Ald\x94 Varga", "Brin Okafor",   "Cass Renner",  "Dov Halloran",  "Esme Quill",
    "Mira Sol",      "Fenn Marlow",   "Gus Tarrant",  "Hana Veyl",     "Ivo Sterling",
    "Juno Pike",     "Kai Oduya",     "Lark Benning", "Moss Calder",   "Nia Fairweather",
    "Oren Slate",    "Pia Lindqvist", "Quade Rusk",   "Rhea Comstock", "Sol Ibarra",
    "Tamsin Greer",  "Uri Blackwood", "Vesna Kroll",  "Wade Ashby",    "Xan Morrow",
    "Yara Keel",     "Zev Orlov",     "Ada Thorne",   "Bram Cole",     "Cyra Nox",
    "Dax Ferreira",  "Elin Voss",     "Faro Grant",   "Gemma Hale",    "Hux Waller",
    "Iris Kane"};

// Corporation j takes entry j - 1, so the sample trader's corporation 2 is "Sol Combine". The
// number of names has to match the 6 used in the membership and ownership rolls and in the loop
// that names the corporations.
const char* const kCorpNames[] = {"Red Nebula Traders", "Sol Combine",   "Far Reach Freight",
                                  "The Iron Ledger",    "Quasar Mutual", "Drift & Sons"};

// Depends on the order of kTraderNames, where entry k becomes record k + 2: Mira Sol is entry 5.
// Adding or removing a name ahead of it would give this record to another trader.
constexpr int kSampleStream = 7;  // "Mira Sol" is stream record 7
constexpr int kSampleCorp = 2;

}  // namespace

GameBuilder buildSampleGame(std::int16_t today, std::int16_t minuteNow) {
  GameBuilder game;
  Dice dice(19880101u);

  // The settings block.
  game.setting(SettingsBlock::turnsPerDay, 250)
      .setting(SettingsBlock::initialFighters, 30)
      .setting(SettingsBlock::initialCredits, 5000)
      .setting(SettingsBlock::initialHolds, 20)
      .setting(SettingsBlock::inactiveDays, 30)
      .setting(SettingsBlock::planetsPerSector, 5)
      .setting(SettingsBlock::tradersPerCorp, 6)
      .setting(SettingsBlock::shipsPerFedSector, 5)
      .setting(SettingsBlock::stardockPresent, 1)
      .setting(SettingsBlock::stardockSector, 457)
      .setting(SettingsBlock::photonWaveSeconds, 20)
      .setting(SettingsBlock::localDisplayOff, 0)
      .setting(SettingsBlock::gameStartDay, word(today - 37));

  // Traders in stream records 2 to 37; about half belong to a corporation.
  const int traderCount = static_cast<int>(std::size(kTraderNames));
  std::vector<int> corpOf(static_cast<std::size_t>(traderCount + 2), 0);
  for (int k = 0; k < traderCount; ++k) {
    const int stream = k + 2;
    int corp = dice.roll(0, 1) == 0 ? 0 : dice.roll(1, 6);
    // Set after the rolls, so fixing this trader's corporation leaves the sequence for later
    // traders as it was.
    if (stream == kSampleStream) {
      corp = kSampleCorp;
    }
    corpOf[static_cast<std::size_t>(stream)] = corp;
    // Rolls within a chain run left to right, because C++17 evaluates each call before the
    // arguments of the next one; the sample's repeatability rests on that order.
    game.trader(stream, kTraderNames[k], word(corp))
        .word(GameFile::gameData, stream, TraderRecord::fighters, word(dice.roll(0, 4000)))
        .word(GameFile::gameData, stream, TraderRecord::alignment, word(dice.roll(-300, 900)));
    game.shipMines(stream, word(dice.roll(0, 40)));
  }

  // The warp map: a ring through every sector keeps it connected; a few extra lanes each.
  for (int s = 1; s <= kSectorCount; ++s) {
    // Starts with the two ring neighbours, wrapping at the ends, so sector 1 leads to kSectorCount
    // and to 2. The set drops an extra lane that repeats one already there. Extra lanes are added
    // to this sector only, so they need not lead back.
    std::set<int> lanes = {s == 1 ? kSectorCount : s - 1, s == kSectorCount ? 1 : s + 1};
    const int extra = dice.roll(0, 4);
    for (int e = 0; e < extra; ++e) {
      const int to = dice.roll(1, kSectorCount);
      // A roll that hits the sector itself is dropped, so no sector warps to itself and the lanes
      // added may be fewer than extra.
      if (to != s) {
        lanes.insert(to);
      }
    }
    std::vector<std::int16_t> warps;
    for (const int to : lanes) {
      // Two ring lanes and at most four extras make six, which fits the record. If more extras
      // were rolled, this test would cut the highest-numbered lanes, since the set is sorted, and
      // those could be ring lanes that keep the map connected.
      if (warps.size() < static_cast<std::size_t>(SectorRecord::warpCount)) {
        warps.push_back(word(to));
      }
    }
    game.warps(s, warps);
  }

  // 400 ports in distinct sectors.
  std::vector<int> sectors(kSectorCount);
  for (int s = 1; s <= kSectorCount; ++s) {
    sectors[static_cast<std::size_t>(s - 1)] = s;
  }
  // A Fisher-Yates shuffle: each place k swaps with one from 0 to k. The list stays a permutation
  // of the sectors, so the first kPortCount entries are distinct and no two ports share a sector.
  for (int k = kSectorCount - 1; k > 0; --k) {
    std::swap(sectors[static_cast<std::size_t>(k)],
              sectors[static_cast<std::size_t>(dice.roll(0, k))]);
  }
  for (int p = 1; p <= kPortCount; ++p) {
    const int sector = sectors[static_cast<std::size_t>(p - 1)];
    game.sectorWord(sector, SectorRecord::portNumber, word(p));
    // Every 23rd port (23, 46, up to 391) gets class 0 without a roll and is marked inactive
    // below.
    const int classCode = p % 23 == 0 ? 0 : dice.roll(1, 8);
    game.portWord(p, PortRecord::classCode, word(classCode))
        .portWord(p, PortRecord::lastUpdateDay, word(today - dice.roll(0, 12)))
        .portWord(p, PortRecord::lastUpdateMinute, word(dice.roll(0, 1439)))
        .portWord(p, PortRecord::active, word(classCode > 0 ? 1 : 0))
        .portReal(p, PortRecord::credits, fixture::encodeReal6(dice.roll(2000, 90000) * 10.0));
    for (int k = 0; k < PortRecord::productCount; ++k) {
      // Capacity is held in tens and stock in units, hence the factor of 10 in the stock roll. The
      // largest capacity, 3000, allows a stock of 30000, which still fits a 16-bit word.
      const int capacity = dice.roll(10, 300) * 10;
      // Values of one field for successive products lie 2 apart, so the third product (k = 2) is
      // at offset 4.
      const auto at = static_cast<std::size_t>(2 * k);
      game.portWord(p, PortRecord::capacityTens + at, word(capacity))
          .portWord(p, PortRecord::stock + at, word(dice.roll(0, capacity * 10)))
          .portWord(p, PortRecord::tradeSign + at, word(dice.roll(0, 2) == 0 ? -1 : 1));
    }
  }
  // Ports whose last update is this very minute keep their stock.
  game.portWord(1, PortRecord::lastUpdateDay, today)
      .portWord(1, PortRecord::lastUpdateMinute, minuteNow);

  // Fighters and mines of other traders and corporations, scattered.
  for (int n = 0; n < 120; ++n) {
    const int sector = dice.roll(11, 998);
    // A positive owner is a trader's stream record; a negative one is a corporation, coded as
    // -(number + 10), so corporation 3 is -13. One roll in four picks a corporation.
    const int owner = dice.roll(0, 3) == 0 ? -(dice.roll(1, 6) + 10) : dice.roll(2, 37);
    // Leaves out the sample trader and its corporation, so that their deployments come from the
    // table below alone.
    if (owner == kSampleStream || owner == -(kSampleCorp + 10)) {
      continue;
    }
    game.sectorWord(sector, SectorRecord::fighters, word(dice.roll(1, 3000)))
        .sectorWord(sector, SectorRecord::fighterOwner, word(owner))
        .sectorWord(sector, SectorRecord::fighterMode, word(dice.roll(0, 2)));
    if (dice.roll(0, 2) == 0) {
      game.sectorWord(sector, SectorRecord::mines, word(dice.roll(1, 200)))
          .sectorWord(sector, SectorRecord::mineOwner, word(owner));
    }
  }

  // The sample trader's own and corporate deployments, in every fighter mode.
  struct Deployment {
    int sector;
    // Zero means no fighters are written, and the row's owner, mode and tolls are then ignored.
    int fighters;
    int owner;
    int mode;
    double tolls;
    // Zero means no mines are written. The owner above applies to fighters only; the owner of the
    // mines is chosen in the loop below.
    int mines;
  };
  const int corpCode = -(kSampleCorp + 10);
  const Deployment deployments[] = {
      {3, 1500, kSampleStream, 0, 0, 0},
      {8, 250, corpCode, 1, 12345, 40},
      {42, 0, 0, 0, 0, 250},
      {97, 75, kSampleStream, 1, 0, 0},
      {213, 2200, corpCode, 2, 0, 17},
      {457, 30, kSampleStream, 1, 86420.5, 5},
      {600, 10, kSampleStream, 2, 0, 0},
      {777, 5000, corpCode, 0, 0, 120},
      {999, 23, kSampleStream, 2, 0, 0},
      {1000, 0, 0, 0, 0, 17},
  };
  // Runs after the scattered deployments, whose rolled sectors can coincide with those in the
  // table.
  for (const Deployment& d : deployments) {
    if (d.fighters != 0) {
      game.sectorWord(d.sector, SectorRecord::fighters, word(d.fighters))
          .sectorWord(d.sector, SectorRecord::fighterOwner, word(d.owner))
          .sectorWord(d.sector, SectorRecord::fighterMode, word(d.mode))
          .sectorReal(d.sector, SectorRecord::tollCredits, fixture::encodeReal6(d.tolls));
    }
    // Mines belong to the corporation except in sector 42, so sector 457 holds the trader's own
    // fighters beside corporate mines.
    if (d.mines != 0) {
      game.sectorWord(d.sector, SectorRecord::mines, word(d.mines))
          .sectorWord(d.sector, SectorRecord::mineOwner,
                      word(d.sector == 42 ? kSampleStream : corpCode));
    }
  }

  // Planets: most exist, a few have been destroyed; some have citadels.
  for (int j = 1; j <= GameDataStream::planetCount; ++j) {
    // About one planet in ten gets kind 0, a destroyed one, and its citadel level and fighters are
    // then zero without using a roll.
    const int kind = dice.roll(0, 9) == 0 ? 0 : dice.roll(1, 6);
    game.planetWord(j, PlanetRecord::kind, word(kind))
        .planetWord(j, PlanetRecord::citadelLevel, word(kind > 0 ? dice.roll(0, 5) : 0))
        .planetWord(j, PlanetRecord::fighters, word(kind > 0 ? dice.roll(0, 1500) : 0));
  }

  // Aliens, and the corporations (unused slots hold eight blanks).
  for (int j = 1; j <= 24; ++j) {
    game.alien(j, 1, word(dice.roll(-500, 500)));
  }
  for (int j = 1; j < CorpRecord::count; ++j) {
    // The test on j also keeps the index inside kCorpNames, which has no entry for the higher
    // slots.
    game.corpName(j, j <= 6 ? kCorpNames[j - 1] : "        ");
  }

  // Where Mira Sol has been: a band around the StarDock and a long trip across the map.
  for (int s = 1; s <= 60; ++s) {
    game.travel(kSampleStream, s);
  }
  for (int s = 430; s <= 480; ++s) {
    game.travel(kSampleStream, s);
  }
  // These are the deployment sectors outside the two ranges above, so every row of the table lies
  // in a sector the trader has travelled.
  for (const int s : {97, 213, 600, 777, 999, 1000}) {
    game.travel(kSampleStream, s);
  }
  // Sectors 13 and 1000 are both travelled and avoided, while 666 is avoided without having been
  // travelled.
  for (const int s : {13, 666, 1000}) {
    game.avoid(kSampleStream, s);
  }
  // Other traders have travelled too; their records are never read for this trader.
  for (int t = 2; t <= 37; ++t) {
    if (t != kSampleStream) {
      game.travel(t, dice.roll(1, 1000)).avoid(t, dice.roll(1, 1000));
    }
  }
  return game;
}

GameBuilder buildMaximalGame(std::int16_t today, std::int16_t minuteNow) {
  GameBuilder game;
  Dice dice(20260101u);

  game.setting(SettingsBlock::turnsPerDay, 32767)
      .setting(SettingsBlock::initialFighters, 32767)
      .setting(SettingsBlock::initialCredits, 32767)
      .setting(SettingsBlock::initialHolds, 32767)
      .setting(SettingsBlock::inactiveDays, 32767)
      .setting(SettingsBlock::planetsPerSector, 32767)
      .setting(SettingsBlock::tradersPerCorp, 32767)
      .setting(SettingsBlock::shipsPerFedSector, 32767)
      .setting(SettingsBlock::stardockPresent, 1)
      .setting(SettingsBlock::stardockSector, 1000)
      .setting(SettingsBlock::photonWaveSeconds, 32767)
      .setting(SettingsBlock::localDisplayOff, 1)
      .setting(SettingsBlock::gameStartDay, word(today - 4000));

  // Every trader slot in use; the measured trader among them, in a corporation.
  for (int stream = GameDataStream::firstTrader; stream <= GameDataStream::lastTrader; ++stream) {
    char name[16];
    std::snprintf(name, sizeof name, "Trader %03d", stream);
    // The sample trader's corporation is fixed without a roll; the others may get 0, which means
    // none.
    const int corp = stream == kSampleStream ? kSampleCorp : dice.roll(0, 50);
    game.trader(stream, stream == kSampleStream ? kSampleTrader : name, word(corp))
        .word(GameFile::gameData, stream, TraderRecord::fighters, word(dice.roll(1000, 32767)))
        .word(GameFile::gameData, stream, TraderRecord::alignment, word(dice.roll(-999, 999)));
  }
  for (int record = 0; record < ShipRecord::count; ++record) {
    game.shipMines(record, word(dice.roll(1, 32767)));
  }

  // Every sector: six warps, the trader's or the corporation's fighters in every mode (toll
  // fighters with large tolls) and mines, travelled and avoided.
  const int corpCode = -(kSampleCorp + 10);
  for (int s = 1; s <= kSectorCount; ++s) {
    std::vector<std::int16_t> warps;
    for (int w = 0; w < SectorRecord::warpCount; ++w) {
      // Steps ahead by 137, 274 and so on up to 822, wrapping past the last sector: from 900 the
      // first warp is (900 + 137 - 1) % 1000 + 1 = 37. The steps differ and stay below 1000, so
      // the six targets are distinct and none is the sector itself.
      warps.push_back(word((s + 137 * (w + 1) - 1) % kSectorCount + 1));
    }
    // Fighters and mines in a sector have opposite owners: in even sectors the trader has the
    // fighters and the corporation the mines, in odd ones the reverse. With the mode taken from s
    // % 3, each pairing of owner and mode recurs every six sectors.
    game.warps(s, warps)
        .sectorWord(s, SectorRecord::fighters, word(dice.roll(10000, 32767)))
        .sectorWord(s, SectorRecord::fighterOwner, word(s % 2 == 0 ? kSampleStream : corpCode))
        .sectorWord(s, SectorRecord::fighterMode, word(s % 3))
        .sectorReal(s, SectorRecord::tollCredits,
                    fixture::encodeReal6(dice.roll(1000000, 9999999) * 100.0))
        .sectorWord(s, SectorRecord::mines, word(dice.roll(10000, 32767)))
        .sectorWord(s, SectorRecord::mineOwner, word(s % 2 == 1 ? kSampleStream : corpCode));
    game.travel(kSampleStream, s).avoid(kSampleStream, s);
  }

  // All 400 ports open, each in a sector of its own, their stocks a few days old.
  for (int p = 1; p <= kPortCount; ++p) {
    // Integer division makes the steps alternate between 2 and 3, giving sectors 1, 3, 6, 8 and so
    // on. Port 400 lands in 998, so no sector is used twice or exceeded.
    game.sectorWord((p - 1) * 5 / 2 + 1, SectorRecord::portNumber, word(p));
    // The minute is rolled no later than minuteNow, so a port whose day comes out as today is not
    // dated in the future.
    game.portWord(p, PortRecord::classCode, word(dice.roll(1, 8)))
        .portWord(p, PortRecord::lastUpdateDay, word(today - dice.roll(0, 3)))
        .portWord(p, PortRecord::lastUpdateMinute, word(dice.roll(0, minuteNow)))
        .portWord(p, PortRecord::active, 1)
        .portReal(p, PortRecord::credits, fixture::encodeReal6(dice.roll(100000, 999999) * 10.0));
    for (int k = 0; k < PortRecord::productCount; ++k) {
      // 3276 is the highest usable capacity: a full stock is then 32760, whereas 3277 would give
      // 32770 and overflow the 16-bit word.
      const int capacity = dice.roll(1000, 3276);
      game.portWord(p, wordAt(PortRecord::capacityTens, k), word(capacity))
          .portWord(p, wordAt(PortRecord::stock, k), word(dice.roll(0, capacity * 10)))
          .portWord(p, wordAt(PortRecord::tradeSign, k), word(dice.roll(0, 1) == 0 ? -1 : 1));
    }
  }

  for (int j = 1; j <= GameDataStream::planetCount; ++j) {
    game.planetWord(j, PlanetRecord::kind, word(dice.roll(1, 6)))
        .planetWord(j, PlanetRecord::citadelLevel, word(dice.roll(0, 5)))
        .planetWord(j, PlanetRecord::fighters, word(dice.roll(0, 32767)));
  }
  for (int j = 1; j < AlienRecord::count; ++j) {
    game.alien(j, 1, word(dice.roll(-999, 999)));
  }
  for (int j = 1; j < CorpRecord::count; ++j) {
    char name[24];
    std::snprintf(name, sizeof name, "Corporation %02d", j);
    game.corpName(j, name);
  }
  return game;
}

// Takes no day or minute because it dates nothing. Settings are not written either, so everything
// but the one trader stays as a new GameBuilder has it.
GameBuilder buildEmptyGame() {
  GameBuilder game;
  game.trader(kSampleStream, kSampleTrader);
  return game;
}

}  // namespace orrel::sample
