#include "report/sector_graph.h"

#include <gtest/gtest.h>

#include "support/hand_made_report.h"

namespace orrel {
namespace {

TravelledSector travelled(int sector, const std::vector<std::int16_t>& warps) {
  return testkit::travelledSector(sector, warps);
}

struct Join {
  int from;
  int to;
  WarpState state;
  bool tradePair;
  bool operator==(const Join&) const = default;
};

std::vector<Join> joins(const SectorGraph& graph) {
  std::vector<Join> found;
  for (const SectorJoin& join : graph.joins) {
    found.push_back({graph.sectors[join.from].number, graph.sectors[join.to].number, join.state,
                     join.tradePair != nullptr});
  }
  return found;
}

using enum WarpState;

// The graph of the report's warps, with the trade pairs given.
SectorGraph graphOf(const RunReport& report, const std::vector<TradePair>& pairs) {
  return sectorGraph(report, knownSpace(report.travelledSectors, report.avoidedSectors), pairs);
}

// The trade pair of the small report below.
const std::vector<TradePair> kPairs = {TradePair{2, 5, {0}, {1}}};

// A small hand-made report: 2 and 5 joined both ways (a trade pair), 5 to 9 with its return
// unknown (9 is not travelled), a warp of 5 to itself and one listed twice.
RunReport smallReport() {
  RunReport report;
  report.travelledSectors = {travelled(2, {5, 5}), travelled(5, {2, 9, 5})};
  PortReport port;
  port.sector = 5;
  report.ports = {port};
  report.fighterScan.sectors = {FighterDeployment{700, 10, OwnerClass::personal, {}, {}}};
  report.mineScan.sectors = {MineDeployment{5, 3, OwnerClass::corporate}};
  report.avoidedSectors = {9, 300};
  report.status.stardockSector = 2;
  return report;
}

TEST(SectorGraph, KnowsEverySectorTheReportNamesOnceAscendingWithWhatItSays) {
  const RunReport report = smallReport();
  const SectorGraph graph = graphOf(report, kPairs);
  std::vector<int> numbers;
  for (const KnownSector& sector : graph.sectors) {
    numbers.push_back(sector.number);
  }
  EXPECT_EQ(numbers, (std::vector<int>{2, 5, 9, 300, 700}));
  EXPECT_EQ(graph.sectors[0].travelled, &report.travelledSectors[0]);
  EXPECT_TRUE(graph.sectors[0].stardock);
  EXPECT_EQ(graph.sectors[1].port, &report.ports[0]);
  EXPECT_EQ(graph.sectors[1].mines, &report.mineScan.sectors[0]);
  EXPECT_EQ(graph.sectors[2].travelled, nullptr);  // known only as a warp's end, and avoided
  EXPECT_TRUE(graph.sectors[2].avoided);
  EXPECT_EQ(graph.sectors[4].fighters, &report.fighterScan.sectors[0]);
}

TEST(SectorGraph, JoinsEachPairOnceBothWaysOrOneWayAndMarksTheTradePairs) {
  EXPECT_EQ(joins(graphOf(smallReport(), kPairs)),
            (std::vector<Join>{{2, 5, bothWays, true}, {5, 9, returnUnknown, false}}));
  // Without the pair in the report, the same warps both ways are no trade pair; a warp back
  // from the far end makes the other join both ways too.
  RunReport report = smallReport();
  report.travelledSectors.push_back(travelled(9, {5}));
  EXPECT_EQ(joins(graphOf(report, {})),
            (std::vector<Join>{{2, 5, bothWays, false}, {5, 9, bothWays, false}}));
  // A one-way warp from a higher sector to a lower one keeps its direction; a warp that names no
  // sector joins nothing and adds no sector.
  report.travelledSectors = {travelled(2, {}), travelled(5, {2, 1001, -4})};
  const SectorGraph graph = graphOf(report, {});
  EXPECT_EQ(joins(graph), (std::vector<Join>{{5, 2, oneWay, false}}));
  std::vector<int> numbers;
  for (const KnownSector& sector : graph.sectors) {
    numbers.push_back(sector.number);
  }
  EXPECT_EQ(numbers, (std::vector<int>{2, 5, 9, 300, 700}));
}

}  // namespace
}  // namespace orrel
