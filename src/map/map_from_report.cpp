/*
 * Turns the run's report into the map's input by collecting what is said about a sector under its
 * number in an ordered map. Travelled sectors go first together with their warps' far ends, then
 * ports, deployments, the avoided list and the StarDock add to those entries or create new ones.
 * The entries are finally moved out in key order, and trade pairs are copied alongside by sector
 * number.
 */
#include "map/map_from_report.h"

#include <map>
#include <utility>

#include "gamedata/trader_name.h"

namespace orrel {

namespace {

MapOwner mapOwner(OwnerClass owner) {
  return owner == OwnerClass::corporate ? MapOwner::corporate : MapOwner::personal;
}

// The mode as the fighter scan names it.
std::string modeName(const std::optional<DeployedMode>& mode) {
  if (!mode) {
    return {};
  }
  switch (*mode) {
    case DeployedMode::defensive:
      return "Defensive";
    case DeployedMode::toll:
      return "Charge Toll";
    case DeployedMode::offensive:
      return "Offensive";
  }
  // Reached by a value outside the three enumerators; like an absent mode, it yields an empty
  // name.
  return {};
}

}  // namespace

MapInput mapInput(const RunReport& report) {
  std::map<int, MapSector> sectors;
  const auto sector = [&sectors](int number) -> MapSector& {
    MapSector& entry = sectors[number];
    entry.number = number;
    return entry;
  };
  for (const TravelledSector& travelled : report.travelledSectors) {
    const std::span<const std::int16_t> warps = travelled.shownWarps();
    MapSector& entry = sector(travelled.sector);
    entry.travelled = true;
    entry.warps.assign(warps.begin(), warps.end());
    // A far end gets an entry with just its number, while one already marked travelled keeps its
    // warps.
    for (const int warp : warps) {
      sector(warp);
    }
  }
  for (const PortReport& listed : report.ports) {
    MapPort port;
    for (std::size_t k = 0; k < port.products.size(); ++k) {
      port.products[k] = {listed.products[k].stock, listed.products[k].percentFull,
                          listed.products[k].buying};
    }
    // Were a sector listed twice, the later port would replace the earlier.
    sector(listed.sector).port = port;
  }
  for (const FighterDeployment& deployment : report.fighterScan.sectors) {
    sector(deployment.sector).fighters =
        MapFighters{deployment.fighters, mapOwner(deployment.owner), modeName(deployment.mode)};
  }
  for (const MineDeployment& deployment : report.mineScan.sectors) {
    sector(deployment.sector).mines = MapMines{deployment.mines, mapOwner(deployment.owner)};
  }
  for (const int avoided : report.avoidedSectors) {
    sector(avoided).avoided = true;
  }
  if (report.status.stardockSector) {
    sector(*report.status.stardockSector).stardock = true;
  }
  MapInput input;
  input.traderName = displayTextOfStoredName(report.storedName);
  input.timestamp = report.timestamp;
  for (auto& [number, entry] : sectors) {
    input.sectors.push_back(std::move(entry));
  }
  for (const TradePair& pair : report.tradePairs) {
    input.tradePairs.push_back({pair.firstSector, pair.secondSector});
  }
  return input;
}

}  // namespace orrel
