/*
 * Turns the trader's lists of travelled and avoided sectors into an indexed map of known warps,
 * then finds shortest courses over it. The map is built first, since both the warp states and the
 * searches read its sorted warp ends. A search from one sector yields a tree that answers for
 * every destination, so one tree can serve many lookups; asking for a single course builds a tree
 * and reads one path from it.
 */
#include "report/known_space.h"

#include <algorithm>
#include <deque>


namespace orrel {

namespace {

// Binary search, so the ends must already be sorted ascending.
bool lists(const std::vector<int>& ends, int sector) {
  return std::binary_search(ends.begin(), ends.end(), sector);
}

}  // namespace

KnownSpace knownSpace(const std::vector<TravelledSector>& travelledSectors,
                      const std::vector<int>& avoidedSectors) {
  KnownSpace space;
  space.warpEnds.resize(kSectorCount + 1);
  for (const int sector : avoidedSectors) {
    if (namesSector(sector)) {
      space.avoided.set(static_cast<std::size_t>(sector));
    }
  }
  for (const TravelledSector& sector : travelledSectors) {
    space.travelled.set(static_cast<std::size_t>(sector.sector));
    std::vector<int>& ends = space.warpEnds[static_cast<std::size_t>(sector.sector)];
    for (const std::int16_t warp : sector.shownWarps()) {
      if (namesSector(warp)) {
        ends.push_back(warp);
      }
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  }
  SectorSet frontier;
  space.warpStates.reserve(travelledSectors.size());
  // A second pass, because a warp's state depends on its far end's entry: with 1 and 2 listing
  // each other, a single pass would call 1 to 2 returnUnknown, 2 not being marked yet.
  for (const TravelledSector& sector : travelledSectors) {
    std::vector<WarpState>& states = space.warpStates.emplace_back();
    for (const std::int16_t warp : sector.shownWarps()) {
      // Repeated warps and those naming no sector get a state too, which keeps the states in step
      // with the shown warps.
      states.push_back(warpState(space, sector.sector, warp));
      if (namesSector(warp) && !space.travelled.test(static_cast<std::size_t>(warp))) {
        frontier.set(static_cast<std::size_t>(warp));
      }
    }
  }
  Exploration& exploration = space.exploration;
  exploration.travelled = static_cast<int>(travelledSectors.size());
  for (int sector = 1; sector <= kSectorCount; ++sector) {
    if (frontier.test(static_cast<std::size_t>(sector))) {
      exploration.frontier.push_back(sector);
    }
  }
  exploration.knownOnlyAsWarpEnd = static_cast<int>(exploration.frontier.size());
  return space;
}

WarpState warpState(const KnownSpace& space, int start, int end) {
  // The range check comes first, as it guards the lookups by sector number.
  if (!namesSector(end) || !space.travelled.test(static_cast<std::size_t>(end))) {
    return WarpState::returnUnknown;
  }
  return lists(space.warpEnds[static_cast<std::size_t>(end)], start) ? WarpState::bothWays
                                                                     : WarpState::oneWay;
}

CourseTree coursesFrom(const KnownSpace& space, int from) {
  return coursesFrom(space, from, space.avoided);
}

CourseTree coursesFrom(const KnownSpace& space, int from, const SectorSet& avoided) {
  CourseTree tree;
  tree.from = from;
  tree.hops.resize(kSectorCount + 1);
  tree.previous.resize(kSectorCount + 1);
  const auto at = [](int sector) { return static_cast<std::size_t>(sector); };
  tree.hops[at(from)] = 0;
  std::deque<int> waiting{from};
  while (!waiting.empty()) {
    const int sector = waiting.front();
    waiting.pop_front();
    // Only the start and travelled sectors that are not avoided lead on; any sector may end a
    // course. (A sector not travelled has no known warps.)
    if (sector != from && avoided.test(at(sector))) {
      continue;
    }
    for (const int end : space.warpEnds[at(sector)]) {
      // A set hop count also marks a sector as reached. Sectors leave the queue in order of
      // distance, so the first way found is a shortest one and must not be overwritten by a later
      // tie.
      if (!tree.hops[at(end)]) {
        tree.hops[at(end)] = *tree.hops[at(sector)] + 1;
        tree.previous[at(end)] = sector;
        waiting.push_back(end);
      }
    }
  }
  return tree;
}

std::optional<std::vector<int>> courseTo(const CourseTree& tree, int to) {
  const std::optional<int>& hops = tree.hops[static_cast<std::size_t>(to)];
  if (!hops) {
    return std::nullopt;
  }
  std::vector<int> sectors(static_cast<std::size_t>(*hops) + 1);
  // Filled from the back: for 1, 2, 5, 9 the hop count 3 gives four places, written 9, 5, 2, 1.
  // The last step reads the start's previous, 0, which is never used.
  for (auto k = sectors.rbegin(); k != sectors.rend(); ++k) {
    *k = to;
    to = tree.previous[static_cast<std::size_t>(to)];
  }
  return sectors;
}

std::optional<std::vector<int>> course(const KnownSpace& space, int from, int to) {
  return courseTo(coursesFrom(space, from), to);
}

}  // namespace orrel
