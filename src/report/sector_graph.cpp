#include "report/sector_graph.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace orrel {

SectorGraph sectorGraph(const RunReport& report, const KnownSpace& space,
                        const std::vector<TradePair>& tradePairs) {
  std::map<int, KnownSector> known;
  const auto sector = [&known](int number) -> KnownSector& {
    KnownSector& entry = known[number];
    entry.number = number;
    return entry;
  };
  for (const TravelledSector& travelled : report.travelledSectors) {
    sector(travelled.sector).travelled = &travelled;
    for (const int warp : space.warpEnds[static_cast<std::size_t>(travelled.sector)]) {
      sector(warp).warpEnd = true;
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
    for (const int warp : space.warpEnds[static_cast<std::size_t>(graph.sectors[i].number)]) {
      const std::size_t j = index.at(warp);
      if (j != i) {
        directed.insert({i, j});
      }
    }
  }
  std::map<std::pair<int, int>, const TradePair*> pairs;
  for (const TradePair& pair : tradePairs) {
    pairs[{pair.firstSector, pair.secondSector}] = &pair;
  }
  for (const auto& [from, to] : directed) {
    const int a = graph.sectors[from].number;
    const int b = graph.sectors[to].number;
    const WarpState state = warpState(space, a, b);
    if (state == WarpState::bothWays && to < from) {
      continue;  // kept from the lower index
    }
    const TradePair* tradePair = nullptr;
    if (state == WarpState::bothWays) {
      const auto found = pairs.find({std::min(a, b), std::max(a, b)});
      tradePair = found == pairs.end() ? nullptr : found->second;
    }
    graph.joins.push_back({from, to, state, tradePair});
  }
  return graph;
}

}  // namespace orrel
