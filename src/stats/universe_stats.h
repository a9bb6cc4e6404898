// The counters and sums of the status screen, gathered record by record while the game's files
// are read. Which rule a record gets depends only on where it lies in its file.
#pragma once

#include <array>
#include <cstdint>

#include "gamedata/record_observer.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"

namespace orrel {

struct UniverseStats {
  std::int16_t traderCount = 0;
  std::int16_t goodTraderCount = 0;
  std::int32_t fighterTotal = 0;
  std::int32_t mineTotal = 0;
  std::int16_t portCount = 0;
  double netWorth = 0.0;
  std::int16_t planetCount = 0;
  std::int16_t citadelCount = 0;
  std::int16_t goodAlienCount = 0;
  std::int16_t corpCount = 0;
};

// Each trader's in-use word, carried from the trader records to the ship file. Entries 0, 150
// and 151 stay 0.
using TraderInUse = std::array<std::int16_t, ShipRecord::count>;

void resetUniverseStats(UniverseStats& stats, TraderInUse& traderInUse);
void applyTraderRule(UniverseStats& stats, TraderInUse& traderInUse, const std::uint8_t* record,
                     int playerNumber);
void applySectorRule(UniverseStats& stats, const std::uint8_t* record);
void applyPortRule(UniverseStats& stats, const std::uint8_t* record);
void applyPlanetRule(UniverseStats& stats, const std::uint8_t* record);
void applyShipRule(UniverseStats& stats, const TraderInUse& traderInUse, const std::uint8_t* record,
                   int playerNumber);
void applyAlienRule(UniverseStats& stats, const std::uint8_t* record);
void applyCorporationRule(UniverseStats& stats, const std::uint8_t* record);
// Sector rule on slots 1 to 998, port rule on slots 999 and 1000.
void tallySectorTable(UniverseStats& stats, const RecordTable& sectorTable);
// Port rule on slots 1 to 398, planet rule on slots 399 and 400.
void tallyPortTable(UniverseStats& stats, const RecordTable& portTable);
// The aliens active in the game: one a day since it began (daysRunning), up to 50; zero and
// negative values stay.
std::int16_t activeAlienCount(std::int16_t dayNumber, std::int16_t gameStartDay);

// The tally rules wired to the points where the readers show each record.
class UniverseTally : public RecordObserver {
 public:
  const UniverseStats& stats() const { return stats_; }

  void beforeGameData() override;
  void settingsRecordOne(const std::uint8_t* record) override;
  void traderPassRecord(int playerNumber, const std::uint8_t* record) override;
  void tablesLoaded(const RecordTable& sectorTable, const RecordTable& portTable) override;
  void planetRecord(int planetNumber, const std::uint8_t* record) override;
  void shipRecord(int playerNumber, const std::uint8_t* record) override;
  void alienRecord(int recordNumber, const std::uint8_t* record) override;
  void corpRecord(int recordNumber, const std::uint8_t* record) override;

 private:
  UniverseStats stats_;
  TraderInUse traderInUse_{};
};

}  // namespace orrel
