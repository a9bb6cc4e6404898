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

// The trader rule covers players 1 to 149; the trader-pass records 150 and 151 are summed as
// sectors, and the ship file's records 150 and 151 never belong to a counted trader.
inline constexpr int kLastCountedPlayer = 149;

// The aliens active in the game: one a day since it began (daysRunning), up to 50; zero and
// negative values stay.
std::int16_t activeAlienCount(std::int16_t dayNumber, std::int16_t gameStartDay);

// The tally: each record the readers show gets the rule of its place in its file
// (stats/tally_rules.h), and the stats grow record by record.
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
