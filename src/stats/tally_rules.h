// The tally's rules, one record each: what a trader, sector, port, planet, ship, alien or
// corporation record adds to the stats. UniverseTally applies each by the record's place in its
// file; they stand apart so that each can be tested on its own.
#pragma once

#include <cstdint>

#include "stats/universe_stats.h"

namespace orrel {

void applyTraderRule(UniverseStats& stats, TraderInUse& traderInUse, const std::uint8_t* record,
                     int playerNumber);
void applySectorRule(UniverseStats& stats, const std::uint8_t* record);
void applyPortRule(UniverseStats& stats, const std::uint8_t* record);
void applyPlanetRule(UniverseStats& stats, const std::uint8_t* record);
void applyShipRule(UniverseStats& stats, const TraderInUse& traderInUse, const std::uint8_t* record,
                   int playerNumber);
void applyAlienRule(UniverseStats& stats, const std::uint8_t* record);
void applyCorporationRule(UniverseStats& stats, const std::uint8_t* record);

}  // namespace orrel
