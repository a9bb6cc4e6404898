#include "report/warp_facts.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/hand_made_report.h"

namespace orrel {
namespace {

// A travelled sector whose port slot has its own number.
TravelledSector travelled(int sector, const std::vector<std::int16_t>& warps) {
  return testkit::travelledSector(sector, warps, static_cast<std::int16_t>(sector));
}

using testkit::listedPort;

// 1 and 2 joined both ways, each port selling what the other buys; 2 also leads to 3, untravelled.
RunReport pairedReport() {
  RunReport report;
  report.travelledSectors = {travelled(1, {2}), travelled(2, {1, 3})};
  report.ports = {listedPort(1, "BSS"), listedPort(2, "SBB")};
  return report;
}

// Whatever reads the facts first, every part is there: the space, the pairs along its warps, and
// the graph joining the pair's sectors through those very pairs.
TEST(WarpFacts, AreMadeWholeOnFirstUseAndKeptWithTheReport) {
  const RunReport report = pairedReport();
  const WarpFacts& facts = warpFacts(report);
  EXPECT_EQ(&warpFacts(report), &facts);
  EXPECT_EQ(facts.space.exploration.frontier, std::vector<int>{3});
  ASSERT_EQ(facts.tradePairs.size(), 1u);
  EXPECT_EQ(facts.tradePairs[0].firstSector, 1);
  EXPECT_EQ(facts.tradePairs[0].secondSector, 2);
  ASSERT_EQ(facts.graph.joins.size(), 2u);
  EXPECT_EQ(facts.graph.joins[0].tradePair, &facts.tradePairs[0]);
  EXPECT_EQ(facts.graph.sectors[0].travelled, &report.travelledSectors[0]);
}

// A copy, a moved report and a report given other sectors each work their facts out from their
// own sectors: none points into another report.
TEST(WarpFacts, OfACopyOrAMovedReportAreItsOwn) {
  RunReport original = pairedReport();
  const WarpFacts& originals = warpFacts(original);
  const RunReport copy = original;
  EXPECT_NE(&warpFacts(copy), &originals);
  EXPECT_EQ(warpFacts(copy).graph.sectors[0].travelled, &copy.travelledSectors[0]);
  const RunReport moved = std::move(original);
  EXPECT_EQ(warpFacts(moved).graph.sectors[1].port, &moved.ports[1]);
  RunReport other;
  EXPECT_TRUE(warpFacts(other).graph.sectors.empty());
  other = moved;
  ASSERT_EQ(warpFacts(other).graph.sectors.size(), 3u);
  EXPECT_EQ(warpFacts(other).graph.sectors[0].travelled, &other.travelledSectors[0]);
}

}  // namespace
}  // namespace orrel
