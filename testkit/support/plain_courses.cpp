/*
 * Makes small universes for tests and works out courses through them by plain repetition, without
 * any clever search. A drawn universe depends only on its seed and size for a given standard
 * library, so a failing seed can be run again. The course rule first finds how far each sector is
 * from the target, then walks forward along falling distances.
 */
#include "support/plain_courses.h"

#include <algorithm>
#include <random>

#include "support/hand_made_report.h"

namespace orrel::testkit {

std::vector<TravelledSector> travelledList(const Warps& warps) {
  std::vector<TravelledSector> list;
  for (const auto& [sector, ends] : warps) {
    list.push_back(travelledSector(sector, ends));
  }
  return list;
}

DrawnUniverse drawnUniverse(unsigned seed, int sectors) {
  // One generator feeds every draw in turn, so adding, dropping or moving a draw changes the
  // universe each seed stands for.
  std::mt19937 random(seed);
  const auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  const auto anySector = [&random, sectors] {
    return std::uniform_int_distribution<int>(1, sectors)(random);
  };
  DrawnUniverse universe;
  const int travelledShare = std::uniform_int_distribution<int>(40, 95)(random);
  for (int sector = 1; sector <= sectors; ++sector) {
    if (chance(15)) {
      universe.avoided.insert(sector);
    }
    if (!chance(travelledShare)) {
      continue;
    }
    // Makes the map entry even when no warps follow: a travelled sector without warps differs from
    // one never travelled.
    std::vector<std::int16_t>& ends = universe.warps[sector];
    const int count = std::uniform_int_distribution<int>(0, SectorRecord::warpCount)(random);
    for (int k = 0; k < count; ++k) {
      // Now and then itself, a repeat, or a warp naming no sector.
      const int kind = std::uniform_int_distribution<int>(0, 9)(random);
      // A repeat needs an earlier warp; on an empty list kind 2 falls through to an ordinary draw.
      ends.push_back(static_cast<std::int16_t>(kind == 0                    ? sector
                                               : kind == 1                  ? 1000 + anySector()
                                               : kind == 2 && !ends.empty() ? ends.front()
                                                                            : anySector()));
    }
    if (chance(40)) {
      PortReport port;
      port.sector = static_cast<std::int16_t>(sector);
      port.port = static_cast<std::int16_t>(sector);
      for (ProductReport& product : port.products) {
        product.buying = chance(50);
        product.stock =
            static_cast<std::int16_t>(std::uniform_int_distribution<int>(-50, 3000)(random));
      }
      universe.ports.push_back(port);
    }
  }
  return universe;
}

bool PlainRules::leadsOn(int sector) const {
  return warps.contains(sector) && !avoided.contains(sector);
}

std::vector<int> PlainRules::ends(int sector) const {
  std::vector<int> result;
  if (const auto found = warps.find(sector); found != warps.end()) {
    for (const int end : found->second) {
      if (end >= 1 && end <= kSectorCount) {
        result.push_back(end);
      }
    }
  }
  // The order settles ties in course(), which takes the first end that fits. Repeated ends may
  // stay, as they change no distance.
  std::sort(result.begin(), result.end());
  return result;
}

Course PlainRules::course(int from, int to) const {
  // Staying put is a course of one sector, even where that sector is avoided or not travelled.
  if (from == to) {
    return Course{{from}};
  }
  // Large enough to mean "no way", yet far enough from the int limit that adding 1 cannot
  // overflow.
  constexpr int kFar = 1 << 20;
  std::map<int, int> toEnd;  // warps from a sector that leads on to `to`
  const auto remaining = [&](int sector) {
    if (sector == to) {
      return 0;
    }
    const auto found = toEnd.find(sector);
    return found == toEnd.end() ? kFar : found->second;
  };
  // Distances only fall and never go below 1, so the passes come to an end.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [sector, list] : warps) {
      if (!leadsOn(sector) || sector == to) {
        continue;
      }
      int best = kFar;
      for (const int end : ends(sector)) {
        best = std::min(best, remaining(end) + 1);
      }
      if (best < remaining(sector)) {
        toEnd[sector] = best;
        changed = true;
      }
    }
  }
  int left = kFar;
  // The start is not asked whether it leads on: a course may leave an avoided sector, though it
  // may not pass through one.
  for (const int end : ends(from)) {
    left = std::min(left, remaining(end) + 1);
  }
  if (left >= kFar) {
    return std::nullopt;
  }
  std::vector<int> sectors{from};
  // With warps 1 to {3, 2}, 2 to {4} and 3 to {4}, going from 1 to 4 starts with left 2. Sectors 2
  // and 3 both have 1 remaining, so the smaller is taken and the course is 1, 2, 4.
  for (int at = from; at != to; --left) {
    for (const int end : ends(at)) {
      if (remaining(end) == left - 1 && (end == to || leadsOn(end))) {
        at = end;
        break;
      }
    }
    sectors.push_back(at);
  }
  return sectors;
}

}  // namespace orrel::testkit
