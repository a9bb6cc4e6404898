#include "stats/universe_stats.h"

#include <algorithm>

#include "gamedata/coding.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "gamedata/real6.h"

namespace orrel {

namespace {

// The trader rule covers players 1 to 149; the trader-pass records 150 and 151 are summed as
// sectors, and the ship file's records 150 and 151 never belong to a counted trader.
constexpr int kLastCountedPlayer = 149;
// Record 0 of the alien and corporation files is read and passed over.
constexpr int kFirstCountedAlienOrCorp = 1;
constexpr int kAlienCountCap = 50;
// The last sector-table slot that holds a sector for the tallies; the two after it are summed
// as ports. Likewise the last port-table slot summed as a port; the two after it are planets.
constexpr int kLastTalliedSector = 998;
constexpr int kLastTalliedPort = 398;

void addOne(std::int16_t& counter) { counter = wrap16(static_cast<std::int32_t>(counter) + 1); }

// A 32-bit sum gains a word widened with its sign.
void addWord(std::int32_t& sum, const std::uint8_t* field) {
  sum += static_cast<std::int32_t>(loadWord(field));
}

}  // namespace

void resetUniverseStats(UniverseStats& stats, TraderInUse& traderInUse) {
  stats = UniverseStats{};
  traderInUse.fill(0);
}

void applyTraderRule(UniverseStats& stats, TraderInUse& traderInUse, const std::uint8_t* record,
                     int playerNumber) {
  const std::int16_t inUse = loadWord(record + TraderRecord::inUse);
  if (inUse == 0) return;
  // Only players 1 to 149 own an entry; 0, 150 and 151 stay 0.
  if (playerNumber >= 1 && playerNumber <= kLastCountedPlayer) {
    traderInUse[static_cast<std::size_t>(playerNumber)] = inUse;
  }
  addOne(stats.traderCount);
  if (loadWord(record + TraderRecord::alignment) >= 0) addOne(stats.goodTraderCount);
  addWord(stats.fighterTotal, record + TraderRecord::fighters);
}

void applySectorRule(UniverseStats& stats, const std::uint8_t* record) {
  addWord(stats.fighterTotal, record + SectorRecord::fighters);
  addWord(stats.mineTotal, record + SectorRecord::mines);
  if (loadWord(record + SectorRecord::portNumber) != 0) addOne(stats.portCount);
}

void applyPortRule(UniverseStats& stats, const std::uint8_t* record) {
  if (loadWord(record + PortRecord::active) == 0) return;
  stats.netWorth += decodeReal6(record + PortRecord::credits);
}

void applyPlanetRule(UniverseStats& stats, const std::uint8_t* record) {
  if (loadWord(record + PlanetRecord::kind) > 0) {
    addOne(stats.planetCount);
    if (loadWord(record + PlanetRecord::citadelLevel) > 1) addOne(stats.citadelCount);
  }
  // Fighters on a planet are in use whatever its kind.
  addWord(stats.fighterTotal, record + PlanetRecord::fighters);
}

void applyShipRule(UniverseStats& stats, const TraderInUse& traderInUse, const std::uint8_t* record,
                   int playerNumber) {
  if (playerNumber < 0 || playerNumber > kLastCountedPlayer) return;
  if (traderInUse[static_cast<std::size_t>(playerNumber)] == 0) return;
  addWord(stats.mineTotal, record + ShipRecord::mines);
}

void applyAlienRule(UniverseStats& stats, const std::uint8_t* record) {
  if (loadWord(record + AlienRecord::inUse) != 0 &&
      loadWord(record + AlienRecord::alignment) >= 0) {
    addOne(stats.goodAlienCount);
  }
}

void applyCorporationRule(UniverseStats& stats, const std::uint8_t* record) {
  // A vacant corporation's name is exactly eight blanks; anything else is a corporation.
  const std::uint8_t* name = record + CorpRecord::name;
  const bool vacant = name[0] == 8 && std::all_of(name + 1, name + 9, [](std::uint8_t c) {
                        return c == static_cast<std::uint8_t>(' ');
                      });
  if (!vacant) addOne(stats.corpCount);
}

void tallySectorTable(UniverseStats& stats, const RecordTable& sectorTable) {
  const int last = std::min(kSectorCount, sectorTable.slotCount() - 1);
  for (int k = 1; k <= last; ++k) {
    if (k <= kLastTalliedSector) {
      applySectorRule(stats, sectorTable.slot(k));
    } else {
      applyPortRule(stats, sectorTable.slot(k));
    }
  }
}

void tallyPortTable(UniverseStats& stats, const RecordTable& portTable) {
  const int last = std::min(kPortCount, portTable.slotCount() - 1);
  for (int k = 1; k <= last; ++k) {
    const std::uint8_t* slot = portTable.slot(k);
    if (k <= kLastTalliedPort) {
      applyPortRule(stats, slot);
    } else {
      applyPlanetRule(stats, slot);
    }
  }
}

std::int16_t activeAlienCount(std::int16_t dayNumber, std::int16_t gameStartDay) {
  const std::int16_t days = daysRunning(dayNumber, gameStartDay);
  return days > kAlienCountCap ? static_cast<std::int16_t>(kAlienCountCap) : days;
}

void UniverseTally::beforeGameData() { resetUniverseStats(stats_, traderInUse_); }

// The second half of the settings block is read as trader 1.
void UniverseTally::settingsRecordOne(const std::uint8_t* record) {
  applyTraderRule(stats_, traderInUse_, record, 1);
}

// Records 2 to 149 of the trader pass are traders; 150 and 151 are summed as sectors.
void UniverseTally::traderPassRecord(int playerNumber, const std::uint8_t* record) {
  if (playerNumber >= GameDataStream::firstTrader && playerNumber <= kLastCountedPlayer) {
    applyTraderRule(stats_, traderInUse_, record, playerNumber);
  } else if (playerNumber > kLastCountedPlayer && playerNumber <= GameDataStream::lastTrader) {
    applySectorRule(stats_, record);
  }
}

void UniverseTally::tablesLoaded(const RecordTable& sectorTable, const RecordTable& portTable) {
  tallySectorTable(stats_, sectorTable);
  tallyPortTable(stats_, portTable);
}

void UniverseTally::planetRecord(int /*planetNumber*/, const std::uint8_t* record) {
  applyPlanetRule(stats_, record);
}

void UniverseTally::shipRecord(int playerNumber, const std::uint8_t* record) {
  applyShipRule(stats_, traderInUse_, record, playerNumber);
}

void UniverseTally::alienRecord(int recordNumber, const std::uint8_t* record) {
  if (recordNumber >= kFirstCountedAlienOrCorp) applyAlienRule(stats_, record);
}

void UniverseTally::corpRecord(int recordNumber, const std::uint8_t* record) {
  if (recordNumber >= kFirstCountedAlienOrCorp) applyCorporationRule(stats_, record);
}

}  // namespace orrel
