#include "report/known_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace orrel {
namespace {

// A small universe: each travelled sector with its warps as the interrogation lists them.
using Warps = std::map<int, std::vector<std::int16_t>>;

std::vector<TravelledSector> travelledList(const Warps& warps) {
  std::vector<TravelledSector> list;
  for (const auto& [sector, ends] : warps) {
    TravelledSector entry;
    entry.sector = sector;
    for (const std::int16_t end : ends) {
      entry.warps[static_cast<std::size_t>(entry.warpCount++)] = end;
    }
    list.push_back(entry);
  }
  return list;
}

KnownSpace spaceOf(const Warps& warps, const std::vector<int>& avoided = {}) {
  return knownSpace(travelledList(warps), avoided);
}

using Course = std::optional<std::vector<int>>;
const Course kNoCourse = std::nullopt;

TEST(KnownSpace, WarpStatesTellWhatIsKnownOfTheWayBack) {
  // 1 and 2 list each other; 2 lists 3, which does not list 2 back; 3 lists 4, never travelled.
  // 5 warps to itself and twice to 1, which does not list it. 6 lists warps that name no sector.
  const KnownSpace space =
      spaceOf({{1, {2}}, {2, {1, 3}}, {3, {4}}, {5, {5, 1, 1}}, {6, {1001, -3, 4}}});
  using enum WarpState;
  EXPECT_EQ(space.warpStates,
            (std::vector<std::vector<WarpState>>{{bothWays},
                                                 {bothWays, oneWay},
                                                 {returnUnknown},
                                                 {bothWays, oneWay, oneWay},
                                                 {returnUnknown, returnUnknown, returnUnknown}}));
  EXPECT_EQ(warpStateKey(bothWays), "bothWays");
  EXPECT_EQ(warpStateKey(oneWay), "oneWay");
  EXPECT_EQ(warpStateKey(returnUnknown), "returnUnknown");
  // Repeated warps once, warps naming no sector left out.
  EXPECT_EQ(space.warpEnds[5], (std::vector<int>{1, 5}));
  EXPECT_EQ(space.warpEnds[6], (std::vector<int>{4}));
  EXPECT_TRUE(space.warpEnds[4].empty());
}

TEST(KnownSpace, ExplorationCountsTheTravelledAndTheFrontier) {
  const KnownSpace space =
      spaceOf({{10, {11, 12, 900}}, {11, {10, 12, 0}}, {13, {}}, {14, {2000, 12}}});
  EXPECT_EQ(space.exploration.travelled, 4);
  EXPECT_EQ(space.exploration.knownOnlyAsWarpEnd, 2);
  EXPECT_EQ(space.exploration.frontier, (std::vector<int>{12, 900}));
  const KnownSpace nothing = spaceOf({});
  EXPECT_EQ(nothing.exploration.travelled, 0);
  EXPECT_EQ(nothing.exploration.knownOnlyAsWarpEnd, 0);
  EXPECT_TRUE(nothing.exploration.frontier.empty());
}

TEST(KnownSpace, AmongEqualCoursesTheFirstSectorBySectorIsKept) {
  // Two ways of three warps from 1 to 9: by 2 and 5, or by 3 and 4. The first compared sector
  // by sector goes by 2, although the other reaches its last step from the smaller sector 4.
  // Warps are listed in any order.
  const KnownSpace space = spaceOf({{1, {3, 2}}, {2, {5}}, {3, {4}}, {4, {9}}, {5, {9}}});
  EXPECT_EQ(course(space, 1, 9), (Course{{1, 2, 5, 9}}));
  // Ties at the first step: 1 to 4 by 3 only, 1 to 5 by 2 only.
  EXPECT_EQ(course(space, 1, 4), (Course{{1, 3, 4}}));
  // A shorter way wins over a first one.
  const KnownSpace shortcut = spaceOf({{1, {2, 7}}, {2, {3}}, {3, {7}}, {7, {8}}});
  EXPECT_EQ(course(shortcut, 1, 8), (Course{{1, 7, 8}}));
}

TEST(KnownSpace, CoursesGoAroundAvoidedSectorsButMayStartOrEndInOne) {
  const Warps warps{{1, {2, 3}}, {2, {4, 1}}, {3, {5}}, {5, {4}}, {4, {2}}};
  EXPECT_EQ(course(spaceOf(warps), 1, 4), (Course{{1, 2, 4}}));
  // Avoided in the middle: the longer way round.
  EXPECT_EQ(course(spaceOf(warps, {2}), 1, 4), (Course{{1, 3, 5, 4}}));
  // Avoided at the start, or at the end.
  EXPECT_EQ(course(spaceOf(warps, {1}), 1, 4), (Course{{1, 2, 4}}));
  EXPECT_EQ(course(spaceOf(warps, {4}), 1, 4), (Course{{1, 2, 4}}));
  EXPECT_EQ(course(spaceOf(warps, {2}), 1, 2), (Course{{1, 2}}));
  // Every way passes an avoided sector: none.
  EXPECT_EQ(course(spaceOf(warps, {2, 5}), 1, 4), kNoCourse);
  EXPECT_EQ(course(spaceOf(warps, {2, 3}), 1, 4), kNoCourse);
}

TEST(KnownSpace, OnlyTravelledSectorsLeadOn) {
  // 2 is not travelled: its own warps are unknown, though a course may end there.
  const KnownSpace space = spaceOf({{1, {2}}, {3, {1}}});
  EXPECT_EQ(course(space, 1, 2), (Course{{1, 2}}));
  EXPECT_EQ(course(space, 1, 3), kNoCourse);
  EXPECT_EQ(course(space, 2, 1), kNoCourse);
  // One way only: 3 to 1, never back.
  EXPECT_EQ(course(space, 3, 1), (Course{{3, 1}}));
  // A to A: no warps, whatever A is.
  EXPECT_EQ(course(space, 1, 1), (Course{{1}}));
  EXPECT_EQ(course(space, 500, 500), (Course{{500}}));
  // Self-warps and repeated warps change nothing; a warp naming no sector leads nowhere.
  const KnownSpace loops = spaceOf({{1, {1, 1, 1001, 2, 2}}, {2, {2, 1}}});
  EXPECT_EQ(course(loops, 1, 2), (Course{{1, 2}}));
  EXPECT_EQ(course(loops, 2, 1), (Course{{2, 1}}));
  const CourseTree tree = coursesFrom(loops, 1);
  EXPECT_EQ(tree.hops[1], 0);
  EXPECT_EQ(tree.hops[2], 1);
  EXPECT_FALSE(tree.hops[3].has_value());
}

PortReport portIn(int sector) {
  PortReport port;
  port.sector = sector;
  port.port = static_cast<std::int16_t>(sector);
  return port;
}

TEST(KnownSpace, PortsNearGoByHopsThenBySector) {
  // From 5: its own port at 0; 7 and 3 at one warp; 2 at two (past avoided 9 only at the end);
  // 8 lies past the avoided 9; 6 cannot be reached.
  const KnownSpace space =
      spaceOf({{5, {7, 3}}, {7, {9, 5}}, {3, {2}}, {2, {}}, {9, {8}}, {6, {5}}}, {9});
  const std::vector<PortReport> ports = {portIn(2), portIn(3), portIn(5), portIn(6),
                                         portIn(7), portIn(8), portIn(9)};
  std::vector<std::pair<int, int>> near;
  for (const NearPort& port : portsNear(space, ports, 5)) {
    near.emplace_back(port.hops, port.port.sector);
  }
  EXPECT_EQ(near, (std::vector<std::pair<int, int>>{{0, 5}, {1, 3}, {1, 7}, {2, 2}, {2, 9}}));
  // From a sector never travelled: only its own port.
  EXPECT_EQ(portsNear(space, ports, 8).size(), 1u);
  EXPECT_TRUE(portsNear(space, ports, 4).empty());
}

// The rules worked out another way, for the universes below: how many warps a course from each
// sector to `to` needs (relaxed until nothing changes), then the course built step by step,
// always the smallest next sector that still leaves a shortest way.
struct PlainRules {
  const Warps& warps;
  const std::set<int>& avoided;

  bool leadsOn(int sector) const { return warps.contains(sector) && !avoided.contains(sector); }
  std::vector<int> ends(int sector) const {
    std::vector<int> result;
    if (const auto found = warps.find(sector); found != warps.end()) {
      for (const int end : found->second) {
        if (end >= 1 && end <= kSectorCount) {
          result.push_back(end);
        }
      }
    }
    std::sort(result.begin(), result.end());
    return result;
  }

  Course course(int from, int to) const {
    if (from == to) {
      return Course{{from}};
    }
    constexpr int kFar = 1 << 20;
    std::map<int, int> toEnd;  // warps from a sector that leads on to `to`
    const auto remaining = [&](int sector) {
      if (sector == to) {
        return 0;
      }
      const auto found = toEnd.find(sector);
      return found == toEnd.end() ? kFar : found->second;
    };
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
    for (const int end : ends(from)) {
      left = std::min(left, remaining(end) + 1);
    }
    if (left >= kFar) {
      return std::nullopt;
    }
    std::vector<int> sectors{from};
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
};

TEST(KnownSpace, CoursesOnGeneratedUniversesAreShortestKnownAndFirst) {
  constexpr int kSectors = 24;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    const auto chance = [&random](int percent) {
      return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const auto anySector = [&random] {
      return std::uniform_int_distribution<int>(1, kSectors)(random);
    };
    Warps warps;
    std::set<int> avoided;
    const int travelledShare = std::uniform_int_distribution<int>(40, 95)(random);
    for (int sector = 1; sector <= kSectors; ++sector) {
      if (chance(15)) {
        avoided.insert(sector);
      }
      if (!chance(travelledShare)) {
        continue;
      }
      std::vector<std::int16_t>& ends = warps[sector];
      const int count = std::uniform_int_distribution<int>(0, SectorRecord::warpCount)(random);
      for (int k = 0; k < count; ++k) {
        // Now and then itself, a repeat, or a warp naming no sector.
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        ends.push_back(static_cast<std::int16_t>(kind == 0                    ? sector
                                                 : kind == 1                  ? 1000 + anySector()
                                                 : kind == 2 && !ends.empty() ? ends.front()
                                                                              : anySector()));
      }
    }
    const KnownSpace space =
        knownSpace(travelledList(warps), std::vector<int>(avoided.begin(), avoided.end()));
    const PlainRules plain{warps, avoided};
    for (int from = 1; from <= kSectors; ++from) {
      const CourseTree tree = coursesFrom(space, from);
      for (int to = 1; to <= kSectors; ++to) {
        const Course found = courseTo(tree, to);
        const Course expected = plain.course(from, to);
        ASSERT_EQ(found, expected) << "seed " << seed << ", " << from << " to " << to;
        if (!found) {
          continue;
        }
        // Made of known warps, through travelled sectors that are not avoided.
        for (std::size_t k = 0; k + 1 < found->size(); ++k) {
          const int at = (*found)[k];
          ASSERT_TRUE(warps.contains(at));
          ASSERT_NE(std::find(warps.at(at).begin(), warps.at(at).end(), (*found)[k + 1]),
                    warps.at(at).end());
          if (k > 0) {
            ASSERT_FALSE(avoided.contains(at));
          }
        }
        EXPECT_EQ(tree.hops[static_cast<std::size_t>(to)], static_cast<int>(found->size()) - 1);
      }
    }
  }
}

}  // namespace
}  // namespace orrel
