#include "report/sector_graph.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace orrel {

SectorGraph sectorGraph(const RunReport& report) {
  std::map<int, KnownSector> known;
  const auto sector = [&known](int number) -> KnownSector& {
    KnownSector& entry = known[number];
    entry.number = number;
    return entry;
  };
  for (const TravelledSector& travelled : report.travelledSectors) {
    sector(travelled.sector).travelled = &travelled;
    for (const int warp : travelled.shownWarps()) {
      if (namesSector(warp)) {  // a warp that names no sector is listed, not drawn
        sector(warp);
      }
    }
  }
  for (const PortReport& port : report.ports) {
    sector(port.sector).port = &port;
  }
  for (const FighterDeployment& deployment : report.fighterScan.sectors) {
    sector(deployment.sector).fighters = &deployment;
  }
  for (const MineDeployment& deployment : report.mineScan.sectors) {
    sector(deployment.sector).mines = &deployment;
  }
  for (const int avoided : report.avoidedSectors) {
    sector(avoided).avoided = true;
  }
  if (report.status.stardockSector) {
    sector(*report.status.stardockSector).stardock = true;
  }

  SectorGraph graph;
  std::map<int, std::size_t> index;
  for (auto& [number, entry] : known) {
    index[number] = graph.sectors.size();
    graph.sectors.push_back(entry);
  }
  std::set<std::pair<std::size_t, std::size_t>> directed;
  for (std::size_t i = 0; i < graph.sectors.size(); ++i) {
    if (graph.sectors[i].travelled == nullptr) {
      continue;
    }
    for (const int warp : graph.sectors[i].travelled->shownWarps()) {
      if (!namesSector(warp)) {
        continue;
      }
      const std::size_t j = index.at(warp);
      if (j != i) {
        directed.insert({i, j});
      }
    }
  }
  std::set<std::pair<int, int>> pairs;
  for (const TradePair& pair : report.tradePairs) {
    pairs.insert({pair.firstSector, pair.secondSector});
  }
  for (const auto& [from, to] : directed) {
    const bool back = directed.count({to, from}) != 0;
    if (back && to < from) {
      continue;  // kept from the lower index
    }
    const int a = graph.sectors[from].number;
    const int b = graph.sectors[to].number;
    const bool tradePair = back && pairs.count({std::min(a, b), std::max(a, b)}) != 0;
    graph.joins.push_back({from, to, back, tradePair});
  }
  return graph;
}

}  // namespace orrel
