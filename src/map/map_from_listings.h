// The map's input from the figures the capture's listings and scans are written from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/deployment_scans.h"
#include "capture/port_listing.h"
#include "capture/trade_pairs.h"
#include "capture/warp_listing.h"
#include "map/map_input.h"

namespace orrel {

struct MapSources {
  std::string traderName;  // for display, UTF-8
  std::string timestamp;
  const std::vector<TravelledSector>* travelledSectors = nullptr;
  const std::vector<PortReport>* ports = nullptr;
  const FighterScan* fighterScan = nullptr;
  const MineScan* mineScan = nullptr;
  const std::vector<int>* avoidedSectors = nullptr;
  std::optional<int> stardockSector;
  const std::vector<TradePair>* tradePairs = nullptr;
};

// Every travelled sector, every sector a travelled sector's warp leads to, and every sector
// with the trader's fighters or mines, avoided, or holding the StarDock: each once, ascending.
MapInput mapInput(const MapSources& sources);

}  // namespace orrel
