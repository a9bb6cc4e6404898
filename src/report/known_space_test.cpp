#include "report/known_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "support/plain_courses.h"

namespace orrel {
namespace {

using testkit::Course;
using testkit::travelledList;
using testkit::Warps;

KnownSpace spaceOf(const Warps& warps, const std::vector<int>& avoided = {}) {
  return knownSpace(travelledList(warps), avoided);
}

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
  EXPECT_EQ(keyOf(bothWays), "bothWays");
  EXPECT_EQ(keyOf(oneWay), "oneWay");
  EXPECT_EQ(keyOf(returnUnknown), "returnUnknown");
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

TEST(KnownSpace, CoursesOnGeneratedUniversesAreShortestKnownAndFirst) {
  constexpr int kSectors = 24;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const testkit::DrawnUniverse universe = testkit::drawnUniverse(seed, kSectors);
    const Warps& warps = universe.warps;
    const std::set<int>& avoided = universe.avoided;
    const KnownSpace space =
        knownSpace(travelledList(warps), std::vector<int>(avoided.begin(), avoided.end()));
    const testkit::PlainRules plain{warps, avoided};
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
