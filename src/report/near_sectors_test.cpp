/*
 * Checks the near-sector questions in two ways. The first tests ask them of one small hand-made
 * map with a single avoided sector, where the expected lists can be traced by eye. The last test
 * draws 300 universes and compares the answers with ones worked out from the plain course rules in
 * the test support. There an empty list leads on to whyNothing, and each end is checked either for
 * a detour or for why no course reaches it.
 */
#include "report/near_sectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "support/plain_courses.h"

namespace orrel {
namespace {

using testkit::Warps;

// 1 and 2, 2 and 3, 6 and 7 list each other; 3 leads on to 10, which leads one way to 5; 4 is
// avoided, between 1 and 5 and before 11. 8, 9 and 11 are known only as warps' far ends.
const Warps kWarps{{1, {2, 4}}, {2, {1, 3}}, {3, {2, 9, 10}}, {4, {1, 5, 11}},
                   {5, {4, 8}}, {6, {7}},    {7, {6}},        {10, {5}}};

// Made once on first use and then shared by the tests. The keys of kWarps are the travelled
// sectors, so 4 is travelled and avoided at once.
const KnownSpace& space() {
  static const KnownSpace made = knownSpace(testkit::travelledList(kWarps), {4});
  return made;
}

CourseTree from(int sector) { return coursesFrom(space(), sector); }

// `trade` gives one letter per product in stored order: B buys, anything else sells. It needs at
// least as many letters as a port has products, as the loop does not look for the end of the
// string.
PortReport port(int sector, const char* trade) {
  PortReport report;
  report.sector = static_cast<std::int16_t>(sector);
  report.port = static_cast<std::int16_t>(sector);
  for (std::size_t k = 0; k < report.products.size(); ++k) {
    report.products[k].buying = trade[k] == 'B';
  }
  return report;
}

// Kept in ascending sector order, which portsNear relies on for ties. Only 7 buys product 2 while
// selling product 1, and 1 cannot reach it.
const std::vector<PortReport> kPorts{port(1, "BSS"), port(2, "SBB"), port(3, "BBS"), port(5, "SBS"),
                                     port(7, "SSB")};

using Entries = std::vector<std::pair<int, int>>;  // hops, sector

Entries portEntries(int start, PortTrade trade, HopLimit within = {}) {
  Entries entries;
  for (const NearPort& near : portsNear(from(start), kPorts, trade, within)) {
    entries.emplace_back(near.hops, near.port.sector);
  }
  return entries;
}

TEST(NearSectors, PortsOfATradeByHopsThenSector) {
  struct Case {
    int start;
    PortTrade trade;
    HopLimit within;
    Entries near;
  };
  // From 1 the course runs 2, 3, 10, 5, which puts port 5 at 4 hops. A limit of 0 leaves the
  // start's own port, and then only if it does the trade: 1 buys product 0, so asking for a seller
  // of it finds nothing.
  for (const Case& c : {
           Case{1, {}, {}, {{0, 1}, {1, 2}, {2, 3}, {4, 5}}},
           Case{1, {.buys = 0}, {}, {{0, 1}, {2, 3}}},
           Case{1, {.sells = 0}, {}, {{1, 2}, {4, 5}}},  // 5 the long way round past 4
           Case{1, {.buys = 1, .sells = 0}, {}, {{1, 2}, {4, 5}}},
           Case{1, {.buys = 2, .sells = 1}, {}, {}},  // only 7's, out of reach
           Case{1, {.buys = 0, .sells = 0}, {}, {}},  // no port does both
           Case{1, {}, 0, {{0, 1}}}, Case{1, {.sells = 0}, 0, {}},
           Case{1, {}, 2, {{0, 1}, {1, 2}, {2, 3}}}, Case{7, {}, {}, {{0, 7}}},
           Case{9, {}, {}, {}},  // never travelled
       }) {
    SCOPED_TRACE(testing::Message() << "from " << c.start);
    EXPECT_EQ(portEntries(c.start, c.trade, c.within), c.near);
  }
}

TEST(NearSectors, FrontierWithTheSectorWhoseWarpLeadsThere) {
  using Frontier = std::vector<std::tuple<int, int, int>>;
  const auto frontier = [](int start, HopLimit within = {}) {
    Frontier found;
    for (const NearFrontier& near : frontierNear(space(), from(start), within)) {
      found.emplace_back(near.hops, near.sector, near.from);
    }
    return found;
  };
  // 11 lies only past the avoided 4; 8 is reached the long way round.
  EXPECT_EQ(frontier(1), (Frontier{{3, 9, 3}, {5, 8, 5}}));
  // The limit is inclusive: 9 at exactly 3 hops stays, 8 at 5 goes.
  EXPECT_EQ(frontier(1, 3), (Frontier{{3, 9, 3}}));
  EXPECT_EQ(frontier(1, 0), Frontier{});
  // From the avoided 4 itself the way on is open.
  EXPECT_EQ(frontier(4), (Frontier{{1, 11, 4}, {2, 8, 5}, {4, 9, 3}}));
  // A frontier sector as the start: the first travelled sector listing it.
  EXPECT_EQ(frontier(8), (Frontier{{0, 8, 5}}));
}

TradePair pair(int first, int second, int rank) {
  TradePair made;
  made.firstSector = first;
  made.secondSector = second;
  made.rank = rank;
  return made;
}

// The first two ranks run against the order of the list, so a tie that fell back on input order
// would show.
const std::vector<TradePair> kPairs{pair(1, 2, 2), pair(2, 3, 1), pair(6, 7, 3)};

TEST(NearSectors, PairsByHopsToTheNearerEndThenRank) {
  using Pairs = std::vector<std::tuple<int, int, int>>;  // hops, first sector, rank
  const auto pairs = [](int start, HopLimit within = {}) {
    Pairs found;
    for (const NearPair& near : pairsNear(from(start), kPairs, within)) {
      found.emplace_back(near.hops, near.pair.firstSector, near.pair.rank);
    }
    return found;
  };
  EXPECT_EQ(pairs(1), (Pairs{{0, 1, 2}, {1, 2, 1}}));  // the start is the nearer end
  EXPECT_EQ(pairs(2), (Pairs{{0, 2, 1}, {0, 1, 2}}));  // both at 0: by rank
  // The second end is the start here, so the pair counts 0 hops although its first end, 2, is over
  // the limit.
  EXPECT_EQ(pairs(3, 0), (Pairs{{0, 2, 1}}));
  // 10 leads only to 5, whose warps go to the avoided 4 and to 8, so no pair's end is reached.
  EXPECT_EQ(pairs(10), Pairs{});
  EXPECT_EQ(pairs(6), (Pairs{{0, 6, 3}}));
}

// Hops and way are expected at their defaults except under the one reason that fills each, so a
// stray value fails the case.
TEST(NearSectors, WhyNothingNamesOneReason) {
  struct Case {
    const char* what;
    int start;
    SectorSet targets;
    HopLimit within;
    NothingReason reason;
    int hops;
    AvoidedWay way;
  };
  using enum NothingReason;
  // In the limit case, 2 goes to 3 and then 9: 2 hops. From 10 the nearest pair end with avoiding
  // ignored is 1, by 5 and 4, so 3 hops with 4 in between. Sector 7 shares warps only with 6 and
  // stays out of reach even then.
  for (const Case& c : {
           Case{"no port does both",
                1,
                portSectors(kPorts, {.buys = 0, .sells = 0}),
                {},
                noneKnown,
                0,
                {}},
           Case{"no pair at all", 1, pairSectors({}), {}, noneKnown, 0, {}},
           Case{"from a sector never travelled",
                9,
                portSectors(kPorts, {}),
                {},
                startNotTravelled,
                0,
                {}},
           Case{"the nearest beyond the limit", 2, frontierSectors(space()), 1, beyondLimit, 2, {}},
           Case{"11 past the avoided 4", 1, SectorSet{}.set(11), {}, avoidedOnTheWay, 0, {2, {4}}},
           Case{"every pair past the avoided 4",
                10,
                pairSectors(kPairs),
                {},
                avoidedOnTheWay,
                0,
                {3, {4}}},
           Case{"7 out of reach",
                1,
                portSectors(kPorts, {.buys = 2, .sells = 1}),
                {},
                noKnownWay,
                0,
                {}},
       }) {
    SCOPED_TRACE(c.what);
    const WhyNothing why = whyNothing(space(), from(c.start), c.targets);
    EXPECT_EQ(why.reason, c.reason);
    EXPECT_EQ(why.hops, c.hops);
    EXPECT_EQ(why.way.hops, c.way.hops);
    EXPECT_EQ(why.way.avoided, c.way.avoided);
  }
  // A course's end: known when a warp leads there, or when it is the start.
  EXPECT_TRUE(courseEnd(space(), 1, 11).test(11));
  // No warp leads to 12, so it counts as an end only when it is the start.
  EXPECT_TRUE(courseEnd(space(), 12, 12).test(12));
  EXPECT_TRUE(courseEnd(space(), 1, 12).none());
}

TEST(NearSectors, ADetourWhereTheShortestWayPassesAnAvoidedSector) {
  // 1 to 5 goes by 2, 3 and 10 (4 hops) around the avoided 4 (2 hops).
  const std::optional<AvoidedWay> around = detour(space(), from(1), 5);
  ASSERT_TRUE(around);
  EXPECT_EQ(around->hops, 2);
  EXPECT_EQ(around->avoided, std::vector<int>{4});
  // 1 to 3 takes 2 hops by sector 2 with or without avoiding, so there is nothing to report.
  EXPECT_FALSE(detour(space(), from(1), 3));
  EXPECT_FALSE(detour(space(), from(1), 1));
  EXPECT_FALSE(detour(space(), from(4), 5));  // the avoided start leads on
}

// The lists worked out another way, from the plain course rule, sector by sector.
TEST(NearSectors, OnGeneratedUniversesAsThePlainRuleSays) {
  constexpr int kSectors = 24;
  const std::vector<HopLimit> limits{{}, 0, 2};
  // Starts with the trade that leaves both sides open. Each product then adds three: bought, sold,
  // and bought while the next one is sold, wrapping round so that 2 pairs with 0. With three
  // products that makes 10 trades.
  std::vector<PortTrade> trades{{}};
  for (int product = 0; product < PortRecord::productCount; ++product) {
    trades.push_back({.buys = product});
    trades.push_back({.sells = product});
    trades.push_back({.buys = product, .sells = (product + 1) % PortRecord::productCount});
  }
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const testkit::DrawnUniverse universe = testkit::drawnUniverse(seed, kSectors);
    const std::vector<TravelledSector> travelled = testkit::travelledList(universe.warps);
    const KnownSpace known =
        knownSpace(travelled, std::vector<int>(universe.avoided.begin(), universe.avoided.end()));
    const std::vector<TradePair> pairs = tradePairs(travelled, universe.ports);
    // The same warps under two rules: `plain` keeps out of avoided sectors, while `ignoring` below
    // has none to avoid and so gives the shortest known way.
    const testkit::PlainRules plain{universe.warps, universe.avoided};
    const std::set<int> none;
    const testkit::PlainRules ignoring{universe.warps, none};
    // Worked out afresh: the ends of travelled sectors' warps that are not travelled themselves,
    // each held once however many warps lead there.
    std::set<int> frontier;
    for (const auto& [sector, ends] : universe.warps) {
      for (const int end : plain.ends(sector)) {
        if (!universe.warps.contains(end)) {
          frontier.insert(end);
        }
      }
    }
    for (int start = 1; start <= kSectors; ++start) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", from " << start);
      const CourseTree tree = coursesFrom(known, start);
      // One slot more than there are sectors, so that sector numbers index it directly; slot 0
      // stays empty.
      std::vector<testkit::Course> courses(kSectors + 1);
      for (int to = 1; to <= kSectors; ++to) {
        courses[static_cast<std::size_t>(to)] = plain.course(start, to);
      }
      // A course lists both its ends, so its hops are one fewer: the start to itself is 0.
      const auto hopsTo = [&courses](int sector) -> std::optional<int> {
        const testkit::Course& way = courses[static_cast<std::size_t>(sector)];
        return way ? std::optional<int>(static_cast<int>(way->size()) - 1) : std::nullopt;
      };
      // What a question that found nothing should say, from the plain rule.
      const auto plainWhy = [&](const std::set<int>& targets, HopLimit within) {
        // The checks run in the same order as in whyNothing, because several reasons can hold at
        // once. Each return spells out the same tuple type, which the lambda's deduced return type
        // needs.
        if (targets.empty()) {
          return std::tuple{NothingReason::noneKnown, 0, 0, std::vector<int>{}};
        }
        if (!universe.warps.contains(start)) {
          return std::tuple{NothingReason::startNotTravelled, 0, 0, std::vector<int>{}};
        }
        std::optional<int> nearest;
        for (const int target : targets) {
          if (const std::optional<int> hops = hopsTo(target);
              hops && (!nearest || *hops < *nearest)) {
            nearest = hops;
          }
        }
        // This is asked only after an empty list, so a reachable target must lie past the limit;
        // otherwise the list missed it. EXPECT is used since a fatal assertion cannot stand in a
        // lambda that returns a value.
        EXPECT_TRUE(!nearest || (within && *nearest > *within));
        if (nearest) {
          return std::tuple{NothingReason::beyondLimit, *nearest, 0, std::vector<int>{}};
        }
        testkit::Course shortest;
        for (const int target : targets) {  // ascending: the first of the fewest hops is kept
          const testkit::Course way = ignoring.course(start, target);
          if (way && (!shortest || way->size() < shortest->size())) {
            shortest = way;
          }
        }
        if (!shortest) {
          return std::tuple{NothingReason::noKnownWay, 0, 0, std::vector<int>{}};
        }
        std::vector<int> passed;
        for (std::size_t k = 1; k + 1 < shortest->size(); ++k) {
          if (universe.avoided.contains((*shortest)[k])) {
            passed.push_back((*shortest)[k]);
          }
        }
        return std::tuple{NothingReason::avoidedOnTheWay, 0, static_cast<int>(shortest->size()) - 1,
                          passed};
      };
      const auto expectWhy = [&](const std::set<int>& targets, const SectorSet& asked,
                                 HopLimit within) {
        // `asked` comes from the set functions under test and `targets` from the test's own
        // reckoning, so a wrong set can show as a wrong reason, hops or way.
        const WhyNothing why = whyNothing(known, tree, asked);
        EXPECT_EQ(std::tuple(why.reason, why.hops, why.way.hops, why.way.avoided),
                  plainWhy(targets, within));
      };

      for (const HopLimit within : limits) {
        // An unreached sector is not near, so a true result also means that its hops and course
        // can be read unchecked below.
        const auto near = [&](int sector) {
          const std::optional<int> hops = hopsTo(sector);
          return hops && (!within || *hops <= *within);
        };
        // Ports, for each trade asked.
        for (const PortTrade& trade : trades) {
          std::vector<std::pair<int, int>> expected;
          std::set<int> targets;
          for (const PortReport& port : universe.ports) {
            const bool buys = !trade.buys || port.products[*trade.buys].buying;
            const bool sells = !trade.sells || !port.products[*trade.sells].buying;
            if (buys && sells) {
              // Collected before the distance is looked at, so that a port too far away still
              // counts as known when the reason is asked.
              targets.insert(port.sector);
              if (near(port.sector)) {
                expected.emplace_back(*hopsTo(port.sector), port.sector);
              }
            }
          }
          std::sort(expected.begin(), expected.end());
          std::vector<std::pair<int, int>> found;
          for (const NearPort& port : portsNear(tree, universe.ports, trade, within)) {
            found.emplace_back(port.hops, port.port.sector);
          }
          ASSERT_EQ(found, expected);
          if (found.empty()) {
            expectWhy(targets, portSectors(universe.ports, trade), within);
          }
        }
        // The frontier, each with the sector before it on its course.
        std::vector<std::tuple<int, int, int>> expectedFrontier;
        for (const int sector : frontier) {
          if (!near(sector)) {
            continue;
          }
          const std::vector<int>& way = *courses[static_cast<std::size_t>(sector)];
          // The sector before the end on the course, or 0 when the course is the start alone.
          // Comparing it also checks that the tree picks the same one of equally short courses as
          // the plain rule.
          int before = way.size() > 1 ? way[way.size() - 2] : 0;
          for (const auto& [listing, ends] : universe.warps) {
            const std::vector<int> real = plain.ends(listing);
            // Only a frontier start still has 0 here; the first sector listing it fills the value,
            // and later listings are passed over.
            if (before == 0 && std::find(real.begin(), real.end(), sector) != real.end()) {
              before = listing;
            }
          }
          expectedFrontier.emplace_back(*hopsTo(sector), sector, before);
        }
        std::sort(expectedFrontier.begin(), expectedFrontier.end());
        std::vector<std::tuple<int, int, int>> foundFrontier;
        for (const NearFrontier& near : frontierNear(known, tree, within)) {
          foundFrontier.emplace_back(near.hops, near.sector, near.from);
        }
        ASSERT_EQ(foundFrontier, expectedFrontier);
        if (foundFrontier.empty()) {
          expectWhy(frontier, frontierSectors(known), within);
        }
        // The pairs, by the nearer end.
        std::vector<std::tuple<int, int, int>> expectedPairs;  // hops, rank, first sector
        std::set<int> ends;
        for (const TradePair& pair : pairs) {
          ends.insert({pair.firstSector, pair.secondSector});
          std::optional<int> hops;
          for (const int end : {pair.firstSector, pair.secondSector}) {
            // Each end is held to the limit by itself, so one end over it does not lose the pair;
            // the nearer of those left gives the hops.
            if (near(end) && (!hops || *hopsTo(end) < *hops)) {
              hops = hopsTo(end);
            }
          }
          if (hops) {
            expectedPairs.emplace_back(*hops, pair.rank, pair.firstSector);
          }
        }
        std::sort(expectedPairs.begin(), expectedPairs.end());
        std::vector<std::tuple<int, int, int>> foundPairs;
        for (const NearPair& near : pairsNear(tree, pairs, within)) {
          foundPairs.emplace_back(near.hops, near.pair.rank, near.pair.firstSector);
        }
        ASSERT_EQ(foundPairs, expectedPairs);
        if (foundPairs.empty()) {
          expectWhy(ends, pairSectors(pairs), within);
        }
      }
      // Courses: the detour where the plain way that ignores avoiding is shorter; and why there
      // is none where there is none.
      for (int to = 1; to <= kSectors; ++to) {
        const testkit::Course& way = courses[static_cast<std::size_t>(to)];
        if (!way) {
          std::set<int> end;
          // An end that no warp leads to is not known at all, so the target set stays empty and
          // noneKnown is expected.
          const bool heard =
              to == start ||
              std::any_of(universe.warps.begin(), universe.warps.end(), [&](const auto& entry) {
                const std::vector<int> real = plain.ends(entry.first);
                return std::find(real.begin(), real.end(), to) != real.end();
              });
          if (heard) {
            end.insert(to);
          }
          expectWhy(end, courseEnd(known, start, to), {});
          continue;
        }
        // A course that keeps out of avoided sectors is also a known way when nothing is avoided,
        // so this one exists and can be read unchecked.
        const testkit::Course shortest = ignoring.course(start, to);
        const std::optional<AvoidedWay> around = detour(known, tree, to);
        // Equal lengths must give nothing, even where the way that ignores avoiding passes an
        // avoided sector.
        ASSERT_EQ(around.has_value(), shortest->size() < way->size());
        if (around) {
          EXPECT_EQ(around->hops, static_cast<int>(shortest->size()) - 1);
          std::vector<int> passed;
          for (std::size_t k = 1; k + 1 < shortest->size(); ++k) {
            if (universe.avoided.contains((*shortest)[k])) {
              passed.push_back((*shortest)[k]);
            }
          }
          EXPECT_EQ(around->avoided, passed);
          // A shorter way must pass an avoided sector, or the avoiding course would have taken it.
          EXPECT_FALSE(passed.empty());
        }
      }
    }
  }
}

}  // namespace
}  // namespace orrel
