/*
 * Checks the status screen's counters at two levels. The rule tests call one rule at a time on
 * records built in memory, with rows of edge values and the counts they should give. The
 * UniverseTally tests instead make the calls a reader of the game's files would make, to check
 * that a record's position picks its rule and that the in-use words set by trader records reach
 * the ship records that follow. The last of them runs a whole pass in reading order. Most results
 * go through expectStats, which compares the full set of counters.
 */
#include "stats/universe_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture/record_writer.h"
#include "gamedata/coding.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "stats/tally_rules.h"

namespace orrel {
namespace {

using GameRecord = fixture::RecordBytes<kRecordSize>;
using ShipBuffer = fixture::RecordBytes<ShipRecord::size>;
using AlienBuffer = fixture::RecordBytes<AlienRecord::size>;
using CorpBuffer = fixture::RecordBytes<CorpRecord::size>;

void placeRecord(RecordTable& table, int slot, const GameRecord& record) {
  record.placeInto(table, slot);
}

// Callers name only the fields that should differ from their zero defaults, so a rule that touches
// an unrelated counter fails too. A field added to UniverseStats needs a line here, or its changes
// go unnoticed.
void expectStats(const UniverseStats& actual, const UniverseStats& expected) {
  EXPECT_EQ(actual.traderCount, expected.traderCount);
  EXPECT_EQ(actual.goodTraderCount, expected.goodTraderCount);
  EXPECT_EQ(actual.fighterTotal, expected.fighterTotal);
  EXPECT_EQ(actual.mineTotal, expected.mineTotal);
  EXPECT_EQ(actual.portCount, expected.portCount);
  // Exact equality works on this double because the tests use powers of two whose sums have no
  // rounding, such as 8 + 2 = 10.
  EXPECT_EQ(actual.netWorth, expected.netWorth);
  EXPECT_EQ(actual.planetCount, expected.planetCount);
  EXPECT_EQ(actual.citadelCount, expected.citadelCount);
  EXPECT_EQ(actual.goodAlienCount, expected.goodAlienCount);
  EXPECT_EQ(actual.corpCount, expected.corpCount);
}

// What the tally makes of the two tables alone.
UniverseStats talliedTables(const GameTables& tables) {
  // No trader, ship, planet, alien or corporation record is shown to this tally, so whatever it
  // counts comes from the table slots and the rule chosen for each.
  UniverseTally tally;
  tally.beforeGameData();
  tally.tablesLoaded(tables.sectorTable, tables.portTable);
  return tally.stats();
}

// A row gives the three words of the record, then the three results. An in-use word of 0 shuts out
// the whole record, while an alignment of 0 or more makes a counted trader good.
TEST(TraderRule, CountsTradersInUseTheirAlignmentAndFighters) {
  struct Case {
    std::int16_t inUse, alignment, fighters;
    std::int16_t traderCount, goodTraderCount;
    std::int32_t fighterTotal;
  };
  const std::vector<Case> cases = {
      {0, 5, 500, 0, 0, 0},  // not in use: not even its fighters count
      {1, 0, 20, 1, 1, 20},  // alignment 0 is good
      {1, -1, 20, 1, 0, 20},
      {-7, 32767, -300, 1, 1, -300},  // any nonzero word is in use; fighters keep their sign
      {2, -32768, 32767, 1, 0, 32767},
  };
  for (const Case& c : cases) {
    // Fresh stats for each row keep the expected numbers independent of the rows before it.
    UniverseStats stats;
    TraderInUse traderInUse{};
    const GameRecord record = GameRecord{}
                                  .word(TraderRecord::inUse, c.inUse)
                                  .word(TraderRecord::alignment, c.alignment)
                                  .word(TraderRecord::fighters, c.fighters);
    applyTraderRule(stats, traderInUse, record.data(), 7);
    SCOPED_TRACE(::testing::Message() << "inUse " << c.inUse << ", alignment " << c.alignment);
    expectStats(stats, {.traderCount = c.traderCount,
                        .goodTraderCount = c.goodTraderCount,
                        .fighterTotal = c.fighterTotal});
    // The rule keeps the in-use word itself rather than a 0 or 1: the row with -7 must leave -7 in
    // entry 7 and 0 in the others. The ship rule later reads this array.
    TraderInUse expectedInUse{};
    expectedInUse[7] = c.inUse;
    EXPECT_EQ(traderInUse, expectedInUse);
  }
}

// Two traders at the 16-bit maximum make 32767 + 32767 = 65534, which a 16-bit sum would turn into
// -2. Players 1 and 149 are the two ends of the counted range, so their entries in the in-use
// array are checked as well.
TEST(TraderRule, SumsFightersInThirtyTwoBits) {
  UniverseStats stats;
  TraderInUse traderInUse{};
  const GameRecord rich =
      GameRecord{}.word(TraderRecord::inUse, 1).word(TraderRecord::fighters, 32767);
  applyTraderRule(stats, traderInUse, rich.data(), 1);
  applyTraderRule(stats, traderInUse, rich.data(), 149);
  EXPECT_EQ(stats.fighterTotal, 65534);
  EXPECT_EQ(traderInUse[1], 1);
  EXPECT_EQ(traderInUse[149], 1);
}

TEST(SectorRule, SumsFightersAndMinesAndCountsSectorsWithAPort) {
  struct Case {
    std::int16_t portNumber, fighters, mines;
    std::int16_t portCount;
  };
  // The port word is a number, not an amount: 400 still adds one port. Fighters and mines are
  // added with their sign whether or not the sector has a port, so -5 fighters lower the total.
  const std::vector<Case> cases = {
      {0, 30, 40, 0},
      {1, 0, 0, 1},
      {400, -5, 32767, 1},
      {-1, 32767, -32768, 1},  // any nonzero port word counts
  };
  for (const Case& c : cases) {
    UniverseStats stats;
    const GameRecord record = GameRecord{}
                                  .word(SectorRecord::portNumber, c.portNumber)
                                  .word(SectorRecord::fighters, c.fighters)
                                  .word(SectorRecord::mines, c.mines);
    applySectorRule(stats, record.data());
    SCOPED_TRACE(::testing::Message() << "port " << c.portNumber);
    expectStats(stats,
                {.fighterTotal = c.fighters, .mineTotal = c.mines, .portCount = c.portCount});
  }
}

// One stats object runs through all three calls. The inactive port's 2^20 must stay out, and the
// active words 1 and -1 let in 2^3 and 2^1, giving 10. The port count stays 0, because ports are
// counted by the sector rule from the sector's port word.
TEST(PortRule, AddsTheCreditsOfActivePortsOnly) {
  UniverseStats stats;
  // The record is a temporary that lasts until this call returns, so a rule may read through the
  // pointer but must not keep it.
  applyPortRule(
      stats, GameRecord{}.word(PortRecord::active, 0).powerOfTwo(PortRecord::credits, 20).data());
  EXPECT_EQ(stats.netWorth, 0.0);
  applyPortRule(stats,
                GameRecord{}.word(PortRecord::active, 1).powerOfTwo(PortRecord::credits, 3).data());
  applyPortRule(
      stats, GameRecord{}.word(PortRecord::active, -1).powerOfTwo(PortRecord::credits, 1).data());
  expectStats(stats, {.netWorth = 10.0});
}

TEST(PlanetRule, CountsPlanetsOfAPositiveKindAndCitadelsAboveLevelOne) {
  struct Case {
    std::int16_t kind, citadelLevel, fighters;
    std::int16_t planetCount, citadelCount;
  };
  // A kind above 0 is needed for either count, so level 5 on kind 0 gives no citadel, and a
  // citadel starts at level 2. Fighters are added in every row, even the -7 of kind -1.
  const std::vector<Case> cases = {
      {0, 5, 40, 0, 0},  // kind 0: no planet, no citadel, fighters still in use
      {-1, 3, -7, 0, 0}, {1, 0, 0, 1, 0},         {1, 1, 9, 1, 0},  // level 1 is not a citadel
      {1, 2, 9, 1, 1},   {32767, 32767, 9, 1, 1}, {2, -1, 9, 1, 0},
  };
  for (const Case& c : cases) {
    UniverseStats stats;
    const GameRecord record = GameRecord{}
                                  .word(PlanetRecord::kind, c.kind)
                                  .word(PlanetRecord::citadelLevel, c.citadelLevel)
                                  .word(PlanetRecord::fighters, c.fighters);
    applyPlanetRule(stats, record.data());
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", citadel " << c.citadelLevel);
    expectStats(
        stats,
        {.fighterTotal = c.fighters, .planetCount = c.planetCount, .citadelCount = c.citadelCount});
  }
}

TEST(ShipRule, AddsTheMinesOfShipsWhoseTraderIsInUse) {
  // All rows share this array, which the rule takes as const. Entry 149 holds -3 to show that any
  // nonzero word lets a ship's mines count.
  TraderInUse traderInUse{};
  traderInUse[1] = 1;
  traderInUse[149] = -3;
  traderInUse[150] = 1;  // never set by the trader rule; the ship file's last two still never count
  traderInUse[151] = 1;
  struct Case {
    int playerNumber;
    std::int16_t mines;
    std::int32_t mineTotal;
  };
  // Players 0 and 2 fail because their entries are 0; 150 and 151 fail although theirs are 1, so
  // the rule has to check the player number as well. The row with -4 shows that mines are added
  // with their sign.
  const std::vector<Case> cases = {
      {0, 10, 0}, {1, 10, 10}, {1, -4, -4}, {2, 10, 0}, {149, 10, 10}, {150, 10, 0}, {151, 10, 0},
  };
  for (const Case& c : cases) {
    UniverseStats stats;
    // The mines word lies at an odd offset; its neighbours must not be read instead.
    ShipBuffer ship;
    // Ten mines are stored as the bytes 0x0A and 0x00, so a word read one byte early or late takes
    // in a 0x55 and cannot come out as 10.
    ship.bytes[ShipRecord::mines - 1] = 0x55;
    ship.word(ShipRecord::mines, c.mines);
    ship.bytes[ShipRecord::mines + 2] = 0x55;
    applyShipRule(stats, traderInUse, ship.data(), c.playerNumber);
    EXPECT_EQ(stats.mineTotal, c.mineTotal) << "ship record " << c.playerNumber;
  }
}

TEST(AlienRule, CountsGoodAliensInUse) {
  struct Case {
    std::int16_t inUse, alignment, goodAlienCount;
  };
  // An alien counts when its in-use word is nonzero and its alignment is 0 or more, the same test
  // as for good traders. An alien in use with a negative alignment adds nothing to this counter.
  const std::vector<Case> cases = {
      {0, 10, 0}, {1, 0, 1}, {1, -1, 0}, {-1, 32767, 1}, {5, -32768, 0},
  };
  for (const Case& c : cases) {
    UniverseStats stats;
    applyAlienRule(stats, AlienBuffer{}
                              .word(AlienRecord::inUse, c.inUse)
                              .word(AlienRecord::alignment, c.alignment)
                              .data());
    EXPECT_EQ(stats.goodAlienCount, c.goodAlienCount)
        << "inUse " << c.inUse << ", alignment " << c.alignment;
  }
}

TEST(CorporationRule, OnlyEightBlanksMarkAVacantCorporation) {
  struct Case {
    std::string name;  // the characters after the length byte
    std::int16_t corpCount;
  };
  // Seven blanks, nine blanks and an empty name all count as corporations, and so do eight zero
  // bytes, which are not blanks. A single other character at either end of the eight is also
  // enough to count.
  const std::vector<Case> cases = {
      {"        ", 0},           {"       ", 1},  {"         ", 1}, {"", 1},
      {std::string(8, '\0'), 1}, {"       x", 1}, {"x       ", 1},  {"Traders1", 1},
  };
  for (const Case& c : cases) {
    UniverseStats stats;
    CorpBuffer corp;
    // The name field starts with its length and the characters follow from the next byte. Since
    // the length is stored separately, the eight zero bytes are a name of length 8 and not an
    // empty one.
    corp.bytes[CorpRecord::name] = static_cast<std::uint8_t>(c.name.size());
    std::copy(c.name.begin(), c.name.end(), corp.bytes.begin() + CorpRecord::name + 1);
    applyCorporationRule(stats, corp.data());
    EXPECT_EQ(stats.corpCount, c.corpCount) << '"' << c.name << "\" of length " << c.name.size();
  }
  // Length 8 decides alone: blanks after the eighth character do not make a longer name vacant.
  UniverseStats stats;
  CorpBuffer corp;
  corp.bytes[CorpRecord::name] = 8;
  // The fill starts one byte after the length so that the 8 stored there survives, and runs to the
  // end of the record.
  std::fill(corp.bytes.begin() + CorpRecord::name + 1, corp.bytes.end(), ' ');
  applyCorporationRule(stats, corp.data());
  EXPECT_EQ(stats.corpCount, 0);
}

TEST(ActiveAlienCount, CountsDaysSinceTheGameBeganUpToFifty) {
  struct Case {
    std::int16_t dayNumber, gameStartDay, alienCount;
  };
  // The subtraction wraps to 16 bits before the cap is applied. -32768 - 32718 is -65486, which
  // wraps to 50 and just meets the cap, while 13200 - 13149 is 51 and is cut to 50. 32767 - -1 is
  // 32768, which wraps to -32768 and passes, since there is no lower limit.
  const std::vector<Case> cases = {
      {13149, 13149, 0},   {13150, 13149, 1},   {13199, 13149, 50}, {13200, 13149, 50},
      {20000, 0, 50},      {13148, 13149, -1},  {0, 13149, -13149},  // not raised to 0
      {-32768, 32767, 1},                        // the day counter wrapped in 2077
      {-32768, 32718, 50}, {32767, -1, -32768},  // the difference wraps to negative and stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(activeAlienCount(c.dayNumber, c.gameStartDay), c.alienCount)
        << c.dayNumber << " - " << c.gameStartDay;
  }
}

// Slots 1 and 998 give 5 + 7 = 12 fighters, 6 + 8 = 14 mines and 2 ports; slots 999 and 1000 give
// only credits, 8 + 2 = 10. A boundary one slot off in either direction changes several totals at
// once.
TEST(UniverseTally, SumsSectorSlotsUpTo998AsSectorsAndTheLastTwoAsPorts) {
  GameTables tables;
  // A sector's fighter-owner and toll fields lie where a port keeps active and credits.
  placeRecord(tables.sectorTable, 1,
              GameRecord{}
                  .word(SectorRecord::fighters, 5)
                  .word(SectorRecord::mines, 6)
                  .word(SectorRecord::portNumber, 1));
  // Read as a port, this record would look active with credits of 2^10, and the net worth would
  // become 1026 or more instead of 10.
  placeRecord(tables.sectorTable, 998,
              GameRecord{}
                  .word(SectorRecord::fighters, 7)
                  .word(SectorRecord::mines, 8)
                  .word(SectorRecord::portNumber, 2)
                  .word(SectorRecord::fighterOwner, 1)
                  .powerOfTwo(SectorRecord::tollCredits, 10));
  // Both slots carry fighters, mines and a port number that must be ignored. Their credits differ,
  // 8 and 2, so a wrong net worth tells which of them was missed.
  for (int slot : {999, 1000}) {
    placeRecord(tables.sectorTable, slot,
                GameRecord{}
                    .word(SectorRecord::fighters, 100)
                    .word(SectorRecord::mines, 100)
                    .word(SectorRecord::portNumber, 3)
                    .word(PortRecord::active, 1)
                    .powerOfTwo(PortRecord::credits, slot == 999 ? 3 : 1));
  }
  // The ports all empty.
  expectStats(talliedTables(tables),
              {.fighterTotal = 12, .mineTotal = 14, .portCount = 2, .netWorth = 10.0});
}

// Slots 1 and 398 add 8 + 2 = 10 in credits, and their planet words are ignored. Slots 399 and 400
// add 9 fighters each, 18 in all, and their 2^20 credits are ignored. The active word 2 is read
// there as citadel level 2, so slot 399 is a planet with a citadel.
TEST(UniverseTally, SumsPortSlotsUpTo398AsPortsAndTheLastTwoAsPlanets) {
  GameTables tables;
  // Planet fields: citadel level where a port keeps active, fighters and kind beside it.
  const auto port = [](int creditsExponent) {
    // The same record is valid under both rules and goes into all four slots, varying only in its
    // credits and, for slot 400, its kind. The slot number alone therefore decides which words are
    // used.
    return GameRecord{}
        .word(PortRecord::lastUpdateDay, 99)
        .word(PortRecord::lastUpdateMinute, 30)
        .word(PortRecord::capacityTens, 1000)
        .word(PortRecord::active, 2)
        .word(PlanetRecord::fighters, 9)
        .word(PlanetRecord::kind, 1)
        .powerOfTwo(PortRecord::credits, creditsExponent);
  };
  placeRecord(tables.portTable, 1, port(3));
  placeRecord(tables.portTable, 398, port(1));
  placeRecord(tables.portTable, 399, port(20));
  // This later write replaces the kind of 1 set by the lambda, so slot 400 adds its fighters but
  // no planet and no citadel.
  placeRecord(tables.portTable, 400, port(20).word(PlanetRecord::kind, 0));
  // The sectors all empty.
  expectStats(talliedTables(tables),
              {.fighterTotal = 18, .netWorth = 10.0, .planetCount = 1, .citadelCount = 1});
}

// Three settings words double as trader 1's record: planetsPerSector as the in-use word, the word
// at 242 as the alignment and localDisplayOff as the fighters. With 3, 0 and 1 the result is one
// good trader with 1 fighter.
TEST(UniverseTally, SettingsRecordOneIsTraderOneOnlyThroughItsWords) {
  struct Case {
    std::int16_t planetsPerSector, word242, localDisplayOff;
    std::int16_t traderCount, goodTraderCount;
    std::int32_t fighterTotal, mineTotal;
  };
  const std::vector<Case> cases = {
      {0, 5, 1, 0, 0, 0, 0},  // no planets per sector: no trader 1, its ship adds nothing
      {3, 0, 1, 1, 1, 1, 7},
      {-2, -1, 0, 1, 0, 0, 7},
  };
  for (const Case& c : cases) {
    UniverseTally tally;
    tally.beforeGameData();
    fixture::RecordBytes<SettingsBlock::size> settings;
    settings.word(SettingsBlock::planetsPerSector, c.planetsPerSector)
        .word(242, c.word242)
        .word(SettingsBlock::localDisplayOff, c.localDisplayOff);
    // The pointer skips the first record of the block, as settingsRecordOne expects the second
    // half. Offset 242 above counts from the start of the whole block.
    tally.settingsRecordOne(settings.data() + kRecordSize);
    // The ship has to come after the settings record, because its 7 mines count only once entry 1
    // of the in-use array has been set.
    tally.shipRecord(1, ShipBuffer{}.word(ShipRecord::mines, 7).data());
    SCOPED_TRACE(::testing::Message() << "planetsPerSector " << c.planetsPerSector);
    expectStats(tally.stats(), {.traderCount = c.traderCount,
                                .goodTraderCount = c.goodTraderCount,
                                .fighterTotal = c.fighterTotal,
                                .mineTotal = c.mineTotal});
  }
}

TEST(UniverseTally, AppliesEachRuleByPositionInReadingOrder) {
  const GameClock clock = gameClockAt(1704067200 + 3600);  // day 13149, minute 60
  UniverseTally tally;

  // Left over from an earlier pass, wiped by the start of the game data.
  tally.traderPassRecord(
      2, GameRecord{}.word(TraderRecord::inUse, 1).word(TraderRecord::fighters, 9).data());
  tally.beforeGameData();
  expectStats(tally.stats(), {});

  // Stream record 1 is trader 1 through the settings that share its words; the word at 242
  // is its alignment.
  fixture::RecordBytes<SettingsBlock::size> settings;
  // These values make trader 1 in use, good and the owner of 1 fighter. The start day plays no
  // part in the tally and is read back at the end for the alien count.
  settings.word(SettingsBlock::planetsPerSector, 3)
      .word(242, 0)
      .word(SettingsBlock::localDisplayOff, 1)
      .word(SettingsBlock::gameStartDay, 13100);
  tally.settingsRecordOne(settings.data() + kRecordSize);

  // Records not filled in below stay empty and must add nothing. Trader 2 is in use but not good
  // and trader 149 is both, so with trader 1 there are three traders, two of them good.
  for (int i = GameDataStream::firstTrader; i <= GameDataStream::lastTrader; ++i) {
    GameRecord record;
    if (i == 2) {
      record.word(TraderRecord::inUse, 1)
          .word(TraderRecord::alignment, -1)
          .word(TraderRecord::fighters, 10);
    }
    if (i == 149) {
      record.word(TraderRecord::inUse, 1)
          .word(TraderRecord::alignment, 5)
          .word(TraderRecord::fighters, 20);
    }
    if (i == 150 || i == 151) {
      // Sector words; the trader words in the same record must not count.
      record.word(SectorRecord::fighters, i == 150 ? 30 : 50)
          .word(SectorRecord::mines, 40)
          .word(SectorRecord::portNumber, i == 150 ? 1 : 0)
          .word(TraderRecord::inUse, 1)
          .word(TraderRecord::fighters, 1000);
    }
    tally.traderPassRecord(i, record.data());
  }

  // The sum of credits runs sector slots 999 and 1000, then port slots upwards: 1 + 1 + 2^53
  // is exact in that order and would lose both ones the other way round.
  GameTables tables;
  // This sector's port is the second one counted; the first comes from record 150 of the trader
  // pass.
  placeRecord(tables.sectorTable, 1,
              GameRecord{}.word(SectorRecord::fighters, 2).word(SectorRecord::portNumber, 7));
  placeRecord(tables.sectorTable, 999,
              GameRecord{}.word(PortRecord::active, 1).powerOfTwo(PortRecord::credits, 0));
  placeRecord(tables.sectorTable, 1000,
              GameRecord{}.word(PortRecord::active, 1).powerOfTwo(PortRecord::credits, 0));
  // At 2^53 neighbouring doubles are 2 apart, so adding 1 to it rounds back to 2^53. Added first,
  // the two ones make 2 and survive as 2^53 + 2.
  placeRecord(tables.portTable, 1,
              GameRecord{}.word(PortRecord::active, 1).powerOfTwo(PortRecord::credits, 53));
  // The last port slot is read as a planet, so it joins planet records 1 and 149 to make three.
  placeRecord(tables.portTable, 400,
              GameRecord{}.word(PlanetRecord::kind, 1).word(PlanetRecord::fighters, 4));
  tally.tablesLoaded(tables.sectorTable, tables.portTable);

  // Planet 1 has citadel level 1, which is too low to count, and planet 149 has level 3, so there
  // is one citadel.
  for (int j = 1; j <= GameDataStream::planetCount; ++j) {
    GameRecord planet;
    if (j == 1) {
      planet.word(PlanetRecord::kind, 1)
          .word(PlanetRecord::citadelLevel, 1)
          .word(PlanetRecord::fighters, 5);
    }
    if (j == 149) {
      planet.word(PlanetRecord::kind, 2)
          .word(PlanetRecord::citadelLevel, 3)
          .word(PlanetRecord::fighters, 6);
    }
    tally.planetRecord(j, planet.data());
  }

  // Every ship carries a mine; only those of traders 1, 2 and 149 count.
  for (int j = 0; j < ShipRecord::count; ++j) {
    tally.shipRecord(j, ShipBuffer{}.word(ShipRecord::mines, 1).data());
  }

  // Alien 1 is good, and alien 50 is in use with a negative alignment, so just one is counted.
  // Record 0 is left out here, and the tally would pass over it anyway.
  for (int j = 1; j < AlienRecord::count; ++j) {
    AlienBuffer alien;
    if (j == 1) alien.word(AlienRecord::inUse, 1).word(AlienRecord::alignment, 0);
    if (j == 50) alien.word(AlienRecord::inUse, 1).word(AlienRecord::alignment, -1);
    tally.alienRecord(j, alien.data());
  }

  for (int j = 1; j < CorpRecord::count; ++j) {
    CorpBuffer corp;
    if (j != 1) {  // record 1 keeps an empty name, which is a corporation
      // Eight blanks must be written out for a vacant corporation, since a record left at zero has
      // an empty name and would count. Only record 1, with its empty name, and record 50 are
      // counted.
      corp.bytes[CorpRecord::name] = 8;
      const std::string name = j == 50 ? "Traders1" : "        ";
      std::copy(name.begin(), name.end(), corp.bytes.begin() + CorpRecord::name + 1);
    }
    tally.corpRecord(j, corp.data());
  }

  // The fighters are listed in reading order: traders 1, 2 and 149, records 150 and 151, sector
  // slot 1, port slot 400, then planets 1 and 149. The mines are 40 from each of records 150 and
  // 151 plus one from each of three ships.
  expectStats(tally.stats(), {.traderCount = 3,
                              .goodTraderCount = 2,
                              .fighterTotal = 1 + 10 + 20 + 30 + 50 + 2 + 4 + 5 + 6,
                              .mineTotal = 40 + 40 + 3,
                              .portCount = 2,
                              .netWorth = 0x1p53 + 2.0,
                              .planetCount = 3,
                              .citadelCount = 1,
                              .goodAlienCount = 1,
                              .corpCount = 2});
  // The alien count comes from the clock and the settings, not from the tally: 13149 - 13100 = 49,
  // one below the cap.
  EXPECT_EQ(
      activeAlienCount(clock.dayNumber, loadWord(settings.data() + SettingsBlock::gameStartDay)),
      49);
}

}  // namespace
}  // namespace orrel
