#include "report/sector_graph.h"

#include <algorithm>
#include <map>
#include <utility>

#include "gamedata/records.h"

namespace orrel {

namespace {

// The report's sectors by number while the graph is made: those from 1 to 1000 in a slot each,
// any other number (a StarDock a damaged settings block puts outside the universe) on the side.
class KnownSectors {
 public:
  KnownSectors() : inside_(kSectorCount + 1) {}

  KnownSector& operator[](int number) {
    KnownSector& entry =
        namesSector(number) ? inside_[static_cast<std::size_t>(number)] : outside_[number];
    entry.number = number;
    return entry;
  }

  // Every sector once, ascending; `index` gets each one's place for the sectors 1 to 1000.
  std::vector<KnownSector> ascending(std::vector<std::size_t>& index) const {
    std::vector<KnownSector> sectors;
    const auto below = outside_.lower_bound(1);
    for (auto k = outside_.begin(); k != below; ++k) {
      sectors.push_back(k->second);
    }
    index.assign(kSectorCount + 1, 0);
    for (int number = 1; number <= kSectorCount; ++number) {
      const KnownSector& entry = inside_[static_cast<std::size_t>(number)];
      if (entry.number != 0) {
        index[static_cast<std::size_t>(number)] = sectors.size();
        sectors.push_back(entry);
      }
    }
    for (auto k = below; k != outside_.end(); ++k) {
      sectors.push_back(k->second);
    }
    return sectors;
  }

 private:
  std::vector<KnownSector> inside_;  // by number; number 0 where the report names none
  std::map<int, KnownSector> outside_;
};

// The trade pairs by their two sectors; of two alike, the later one.
class PairsBySectors {
 public:
  explicit PairsBySectors(const std::vector<TradePair>& tradePairs) {
    for (const TradePair& pair : tradePairs) {
      pairs_.push_back({{pair.firstSector, pair.secondSector}, &pair});
    }
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const Entry& a, const Entry& b) { return a.sectors < b.sectors; });
  }

  // The pair of the two sectors, lower first; nullptr for none.
  const TradePair* find(int first, int second) const {
    const std::pair<int, int> sectors{first, second};
    const auto after = std::upper_bound(
        pairs_.begin(), pairs_.end(), sectors,
        [](const std::pair<int, int>& key, const Entry& entry) { return key < entry.sectors; });
    return after != pairs_.begin() && (after - 1)->sectors == sectors ? (after - 1)->pair : nullptr;
  }

 private:
  struct Entry {
    std::pair<int, int> sectors;
    const TradePair* pair;
  };
  std::vector<Entry> pairs_;
};

// Every sector the report names, with what it says of each.
KnownSectors knownSectorsOf(const RunReport& report, const KnownSpace& space) {
  KnownSectors known;
  for (const TravelledSector& travelled : report.travelledSectors) {
    known[travelled.sector].travelled = &travelled;
    for (const int warp : space.warpEnds[static_cast<std::size_t>(travelled.sector)]) {
      known[warp].warpEnd = true;
    }
  }
  for (const PortReport& port : report.ports) {
    known[port.sector].port = &port;
  }
  for (const FighterDeployment& deployment : report.fighterScan.sectors) {
    known[deployment.sector].fighters = &deployment;
  }
  for (const MineDeployment& deployment : report.mineScan.sectors) {
    known[deployment.sector].mines = &deployment;
  }
  for (const int avoided : report.avoidedSectors) {
    known[avoided].avoided = true;
  }
  if (report.status.stardockSector) {
    known[*report.status.stardockSector].stardock = true;
  }
  return known;
}

}  // namespace

SectorGraph sectorGraph(const RunReport& report, const KnownSpace& space,
                        const std::vector<TradePair>& tradePairs) {
  SectorGraph graph;
  std::vector<std::size_t> index;
  graph.sectors = knownSectorsOf(report, space).ascending(index);
  const PairsBySectors pairs(tradePairs);
  // A travelled sector's warp ends are ascending and each names a sector, so the joins come out
  // ascending by `from`, then by `to`, each directed warp once.
  for (std::size_t from = 0; from < graph.sectors.size(); ++from) {
    if (graph.sectors[from].travelled == nullptr) {
      continue;
    }
    const int a = graph.sectors[from].number;
    for (const int b : space.warpEnds[static_cast<std::size_t>(a)]) {
      const std::size_t to = index[static_cast<std::size_t>(b)];
      if (to == from) {
        continue;
      }
      const WarpState state = warpState(space, a, b);
      if (state == WarpState::bothWays && to < from) {
        continue;  // kept from the lower index
      }
      const TradePair* tradePair =
          state == WarpState::bothWays ? pairs.find(std::min(a, b), std::max(a, b)) : nullptr;
      graph.joins.push_back({from, to, state, tradePair});
    }
  }
  return graph;
}

}  // namespace orrel
