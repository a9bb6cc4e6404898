/*
 * Folds the separate listings and scans into one record per sector, held in a map ordered by
 * number, so that a sector named by several sources gathers all their facts in one entry. Every
 * source goes through the same find-or-create step, and the filled map is then emptied in key
 * order into the result. The source pointers are followed untested, so each must be set before the
 * call.
 */
#include "map/map_from_listings.h"

#include <map>

#include "gamedata/records.h"

namespace orrel {

namespace {

MapOwner mapOwner(OwnerClass owner) {
  return owner == OwnerClass::corporate ? MapOwner::corporate : MapOwner::personal;
}

std::string modeName(std::int16_t mode) {
  switch (mode) {
    case FighterMode::defensive:
      return "Defensive";
    case FighterMode::toll:
      return "Charge Toll";
    case FighterMode::offensive:
      return "Offensive";
    default:
      return {};
  }
}

}  // namespace

MapInput mapInput(const MapSources& sources) {
  std::map<int, MapSector> sectors;
  // Setting the number again does not disturb an entry already filled; its other fields stay as
  // they were.
  const auto sector = [&sectors](int number) -> MapSector& {
    MapSector& entry = sectors[number];
    entry.number = number;
    return entry;
  };
  for (const TravelledSector& travelled : *sources.travelledSectors) {
    MapSector& entry = sector(travelled.sector);
    entry.travelled = true;
    entry.warps.assign(travelled.warps.begin(), travelled.warps.end());
    // Adding sectors while walking entry.warps works because std::map insertions do not move
    // existing entries.
    for (const int warp : entry.warps) {
      sector(warp);
    }
  }
  for (const PortReport& report : *sources.ports) {
    MapPort port;
    for (std::size_t k = 0; k < port.products.size(); ++k) {
      port.products[k] = {report.products[k].stock, report.products[k].percentFull,
                          report.products[k].buying};
    }
    sector(report.sector).port = port;
  }
  for (const FighterDeployment& deployment : sources.fighterScan->sectors) {
    sector(deployment.sector).fighters =
        MapFighters{deployment.fighters, mapOwner(deployment.owner), modeName(deployment.mode)};
  }
  for (const MineDeployment& deployment : sources.mineScan->sectors) {
    sector(deployment.sector).mines = MapMines{deployment.mines, mapOwner(deployment.owner)};
  }
  for (const int avoided : *sources.avoidedSectors) {
    sector(avoided).avoided = true;
  }
  if (sources.stardockSector) {
    sector(*sources.stardockSector).stardock = true;
  }
  MapInput input;
  input.traderName = sources.traderName;
  input.timestamp = sources.timestamp;
  // Key order gives the ascending numbers MapInput promises.
  for (auto& [number, entry] : sectors) {
    input.sectors.push_back(std::move(entry));
  }
  for (const TradePair& pair : *sources.tradePairs) {
    input.tradePairs.push_back({pair.firstSector, pair.secondSector});
  }
  return input;
}

}  // namespace orrel
