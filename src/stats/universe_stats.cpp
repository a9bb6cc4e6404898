#include "stats/universe_stats.h"

#include <algorithm>

#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "stats/tally_rules.h"

namespace orrel {

namespace {

// Record 0 of the alien and corporation files is read and passed over.
constexpr int kFirstCountedAlienOrCorp = 1;
constexpr int kAlienCountCap = 50;
// The last sector-table slot that holds a sector for the tallies; the two after it are summed
// as ports. Likewise the last port-table slot summed as a port; the two after it are planets.
constexpr int kLastTalliedSector = 998;
constexpr int kLastTalliedPort = 398;

// Sector rule on slots 1 to 998, port rule on slots 999 and 1000.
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

// Port rule on slots 1 to 398, planet rule on slots 399 and 400.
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

}  // namespace

std::int16_t activeAlienCount(std::int16_t dayNumber, std::int16_t gameStartDay) {
  const std::int16_t days = daysRunning(dayNumber, gameStartDay);
  return days > kAlienCountCap ? static_cast<std::int16_t>(kAlienCountCap) : days;
}

void UniverseTally::beforeGameData() {
  stats_ = UniverseStats{};
  traderInUse_.fill(0);
}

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
