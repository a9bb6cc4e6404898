/*
 * Answers what lies near a sector from a finished course tree, and explains an empty or roundabout
 * answer. The list builders look up each candidate's hops in the tree, drop what is unreached or
 * beyond the limit, and sort by hops. For an empty list, whyNothing takes the matching target set
 * and the same tree, and builds a second tree that avoids nothing if the first reaches no target.
 * detour compares the same two kinds of tree for one end. Sector numbers index the sets and arrays
 * directly.
 */
#include "report/near_sectors.h"

#include <algorithm>
#include <cstddef>

namespace orrel {

namespace {

std::size_t at(int sector) { return static_cast<std::size_t>(sector); }

// The hops to a sector when a course reaches it within the limit.
std::optional<int> hopsWithin(const CourseTree& tree, int sector, HopLimit within) {
  const std::optional<int>& hops = tree.hops[at(sector)];
  // The limit is inclusive: with 2, a sector at 2 hops stays and one at 3 goes; 0 leaves the start
  // alone.
  if (!hops || (within && *hops > *within)) {
    return std::nullopt;
  }
  return hops;
}

// The first of `targets` by hops and then by sector that the tree reaches, and its hops.
std::optional<std::pair<int, int>> nearestOf(const CourseTree& tree, const SectorSet& targets) {
  std::optional<std::pair<int, int>> nearest;  // hops, sector
  for (int sector = 1; sector <= kSectorCount; ++sector) {
    const std::optional<int>& hops = tree.hops[at(sector)];
    // Sectors are walked upward and only fewer hops replace the find, so on a tie the lower number
    // stays.
    if (targets.test(at(sector)) && hops && (!nearest || *hops < nearest->first)) {
      nearest = std::pair{*hops, sector};
    }
  }
  return nearest;
}

// The avoided sectors between the ends of the tree's course to `to`.
AvoidedWay avoidedWay(const KnownSpace& space, const CourseTree& tree, int to) {
  // The tree must reach `to`, since the course is read unchecked. It holds both ends, so 1, 4, 11
  // counts as 2 hops.
  const std::vector<int> way = *courseTo(tree, to);
  AvoidedWay found{static_cast<int>(way.size()) - 1, {}};
  // Starts after the first sector and stops before the last, so an avoided start or end is not
  // reported.
  for (std::size_t k = 1; k + 1 < way.size(); ++k) {
    if (space.avoided.test(at(way[k]))) {
      found.avoided.push_back(way[k]);
    }
  }
  return found;
}

}  // namespace

bool tradesAs(const PortReport& port, const PortTrade& trade) {
  // An open side passes. A product is either bought or sold, so asking for the same one on both
  // sides matches no port.
  const auto does = [&port](const std::optional<int>& product, bool buying) {
    return !product || port.products[at(*product)].buying == buying;
  };
  return does(trade.buys, true) && does(trade.sells, false);
}

std::vector<NearPort> portsNear(const CourseTree& tree, const std::vector<PortReport>& ports,
                                const PortTrade& trade, HopLimit within) {
  std::vector<NearPort> near;
  for (const PortReport& port : ports) {
    if (const std::optional<int> hops = hopsWithin(tree, port.sector, within);
        hops && tradesAs(port, trade)) {
      near.push_back({*hops, port});
    }
  }
  // The ports come in ascending sector order, so a stable sort by hops keeps it within each.
  std::stable_sort(near.begin(), near.end(),
                   [](const NearPort& a, const NearPort& b) { return a.hops < b.hops; });
  return near;
}

std::vector<NearFrontier> frontierNear(const KnownSpace& space, const CourseTree& tree,
                                       HopLimit within) {
  std::vector<NearFrontier> near;
  for (const int sector : space.exploration.frontier) {
    const std::optional<int> hops = hopsWithin(tree, sector, within);
    if (!hops) {
      continue;
    }
    // The start has no sector before it, which reads as 0 here; the lowest-numbered sector whose
    // warps list it is taken instead. The binary search needs each list of ends in ascending
    // order.
    int from = tree.previous[at(sector)];
    for (int k = 1; from == 0 && k <= kSectorCount; ++k) {
      const std::vector<int>& ends = space.warpEnds[at(k)];
      if (std::binary_search(ends.begin(), ends.end(), sector)) {
        from = k;
      }
    }
    near.push_back({*hops, sector, from});
  }
  // Equal hops keep the order of the frontier list.
  std::stable_sort(near.begin(), near.end(),
                   [](const NearFrontier& a, const NearFrontier& b) { return a.hops < b.hops; });
  return near;
}

std::vector<NearPair> pairsNear(const CourseTree& tree, const std::vector<TradePair>& pairs,
                                HopLimit within) {
  std::vector<NearPair> near;
  for (const TradePair& pair : pairs) {
    const std::optional<int> first = hopsWithin(tree, pair.firstSector, within);
    const std::optional<int> second = hopsWithin(tree, pair.secondSector, within);
    if (first || second) {
      // kMostHops stands in for an end that is unreached or over the limit, so the minimum picks
      // the other: 1 hop and none gives 1.
      near.push_back({std::min(first.value_or(kMostHops), second.value_or(kMostHops)), pair});
    }
  }
  std::sort(near.begin(), near.end(), [](const NearPair& a, const NearPair& b) {
    return a.hops != b.hops ? a.hops < b.hops : a.pair.rank < b.pair.rank;
  });
  return near;
}

WhyNothing whyNothing(const KnownSpace& space, const CourseTree& tree, const SectorSet& targets) {
  // Several reasons can hold at once, so the order of these checks decides which one is given.
  if (targets.none()) {
    return {NothingReason::noneKnown};
  }
  if (!space.travelled.test(at(tree.from))) {
    return {NothingReason::startNotTravelled};
  }
  // The caller's list was empty, so a target the tree still reaches can only have been cut off by
  // the limit.
  if (const auto nearest = nearestOf(tree, targets)) {
    return {NothingReason::beyondLimit, nearest->first};
  }
  const CourseTree ignoring = coursesFrom(space, tree.from, SectorSet{});
  if (const auto nearest = nearestOf(ignoring, targets)) {
    return {NothingReason::avoidedOnTheWay, 0, avoidedWay(space, ignoring, nearest->second)};
  }
  return {NothingReason::noKnownWay};
}

std::optional<AvoidedWay> detour(const KnownSpace& space, const CourseTree& tree, int to) {
  const CourseTree ignoring = coursesFrom(space, tree.from, SectorSet{});
  // Both trees must reach `to`. Lifting the avoidance can only shorten a course, so unequal hops
  // mean a shorter way, such as 2 against 4.
  if (*ignoring.hops[at(to)] == *tree.hops[at(to)]) {
    return std::nullopt;
  }
  return avoidedWay(space, ignoring, to);
}

SectorSet courseEnd(const KnownSpace& space, int from, int to) {
  SectorSet sectors;
  // One listing is enough, so the loop ends once the bit is set; when `to` is the start, the first
  // pass sets it without any warp.
  for (int k = 1; k <= kSectorCount && !sectors.any(); ++k) {
    const std::vector<int>& ends = space.warpEnds[at(k)];
    if (to == from || std::binary_search(ends.begin(), ends.end(), to)) {
      sectors.set(at(to));
    }
  }
  return sectors;
}

// No distance is applied, so whyNothing can tell a trade that no port does from one that is merely
// too far away.
SectorSet portSectors(const std::vector<PortReport>& ports, const PortTrade& trade) {
  SectorSet sectors;
  for (const PortReport& port : ports) {
    if (tradesAs(port, trade)) {
      sectors.set(at(port.sector));
    }
  }
  return sectors;
}

SectorSet frontierSectors(const KnownSpace& space) {
  SectorSet sectors;
  for (const int sector : space.exploration.frontier) {
    sectors.set(at(sector));
  }
  return sectors;
}

SectorSet pairSectors(const std::vector<TradePair>& pairs) {
  SectorSet sectors;
  for (const TradePair& pair : pairs) {
    // Both ends count, as reaching either one is enough for pairsNear to list the pair.
    sectors.set(at(pair.firstSector)).set(at(pair.secondSector));
  }
  return sectors;
}

}  // namespace orrel
