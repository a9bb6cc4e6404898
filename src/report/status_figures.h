// The figures the status screen shows, worked out once from the settings block, the universe
// tallies and the game day.
#pragma once

#include <cstdint>
#include <optional>

#include "gamedata/records.h"
#include "stats/universe_stats.h"

namespace orrel {

// The game's fixed limits that the screen states beside the table sizes of the data file.
inline constexpr int kMaximumPlayers = 150;
inline constexpr int kMaximumPlanets = 150;

// The trader and alien line, shown only once the game has aliens (not on its first day).
struct TradersAndAliens {
  std::int16_t traderCount = 0;
  int goodTraderPercent = 0;
  std::int16_t alienCount = 0;
  int goodAlienPercent = 0;
};

struct StatusFigures {
  std::int16_t turnsPerDay = 0;
  std::int16_t initialFighters = 0;
  std::int16_t initialCredits = 0;
  std::int16_t initialHolds = 0;
  std::int16_t inactiveDays = 0;
  std::int16_t planetsPerSector = 0;
  std::int16_t tradersPerCorp = 0;
  std::int16_t shipsPerFedSector = 0;          // 0: no ship may stay in FedSpace overnight
  std::optional<std::int16_t> stardockSector;  // only when the game has a StarDock
  std::int16_t photonWaveSeconds = 0;          // 0: photon missiles are disabled
  bool localDisplayOn = false;
  std::int16_t daysRunning = 0;  // game day - start day, in 16 bits
  std::int16_t portCount = 0;
  double netWorth = 0.0;
  std::int16_t planetCount = 0;
  int citadelPercent = 0;
  std::optional<TradersAndAliens> tradersAndAliens;
  std::int32_t fighterTotal = 0;
  std::int32_t mineTotal = 0;
  std::int16_t corpCount = 0;
};

// count * 100 / total, truncated toward zero and not capped at 100; 0 when there is no total.
int percentOf(std::int16_t count, std::int16_t total);

StatusFigures statusFigures(const SettingsBytes& settings, const UniverseStats& stats,
                            std::int16_t dayNumber);

}  // namespace orrel
