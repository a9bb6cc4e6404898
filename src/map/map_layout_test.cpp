#include "map/map_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "layout_quality.h"
#include "map/svg_map.h"

namespace orrel {
namespace {

// A small fixed generator, so that every run builds the same graphs.
std::uint32_t nextRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

MapGraph randomGraph(int nodes, int edges, std::uint32_t seed) {
  std::set<std::pair<int, int>> pairs;
  for (int k = 0; k < edges; ++k) {
    const int a = static_cast<int>(nextRandom(seed) % static_cast<std::uint32_t>(nodes));
    const int b = static_cast<int>(nextRandom(seed) % static_cast<std::uint32_t>(nodes));
    if (a != b) {
      pairs.insert({std::min(a, b), std::max(a, b)});
    }
  }
  return {nodes, {pairs.begin(), pairs.end()}};
}

// `warps` warps from each of `nodes` sectors to random others, as a game's records hold them:
// each joined pair once.
MapGraph warpsFromEach(int nodes, int warps, std::uint32_t seed) {
  std::set<std::pair<int, int>> pairs;
  for (int a = 0; a < nodes; ++a) {
    for (int k = 0; k < warps; ++k) {
      const int b = static_cast<int>(nextRandom(seed) % static_cast<std::uint32_t>(nodes));
      if (a != b) {
        pairs.insert({std::min(a, b), std::max(a, b)});
      }
    }
  }
  return {nodes, {pairs.begin(), pairs.end()}};
}

MapGraph path(int nodes) {
  MapGraph graph{nodes, {}};
  for (int k = 1; k < nodes; ++k) {
    graph.edges.emplace_back(k - 1, k);
  }
  return graph;
}

struct LayoutCase {
  const char* label;
  MapGraph graph;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class LayoutProperties : public ::testing::TestWithParam<LayoutCase> {};

// Every node placed at whole units of 0 or more, no two closer than the markers need, and the
// same places on every call.
TEST_P(LayoutProperties, KeepsMarkersApartAndIsTheSameEveryTime) {
  const MapGraph& graph = GetParam().graph;
  const std::vector<MapPoint> points = layOutMap(graph, kMapSpacing);
  ASSERT_EQ(points.size(), static_cast<std::size_t>(graph.nodeCount));
  for (const MapPoint& p : points) {
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
  }
  if (graph.nodeCount > 1) {
    EXPECT_GE(measureLayout(graph, points, kMapSpacing.markerRadius).closestMarkers,
              kMapSpacing.markerDistance);
  }
  EXPECT_EQ(layOutMap(graph, kMapSpacing), points);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, LayoutProperties,
    ::testing::Values(
        LayoutCase{"nothing", {0, {}}}, LayoutCase{"oneNode", {1, {}}},
        LayoutCase{"unjoinedNodes", {40, {}}}, LayoutCase{"onePair", {2, {{0, 1}}}},
        LayoutCase{"aLongPath", path(120)},
        LayoutCase{"aStar", {9, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}}},
        LayoutCase{"manySmallParts", randomGraph(300, 150, 7u)},
        LayoutCase{"aDenseGraph", randomGraph(200, 1200, 11u)},
        LayoutCase{"everyPairOfTwelve", randomGraph(12, 2000, 5u)},
        // The families that took the untangling longest before its work was bounded: every line
        // crossing many, with few enough lines for crossings to be counted.
        LayoutCase{"sixWarpsFromEachOf333", warpsFromEach(333, 6, 333u)},
        LayoutCase{"twoWarpsFromEachOf1000", warpsFromEach(1000, 2, 2u)},
        LayoutCase{"sixWarpsFromEachOf1000", warpsFromEach(1000, 6, 6u)},
        LayoutCase{"fortyNineFromEachOf50", warpsFromEach(50, 49, 49u)}),
    [](const auto& info) { return info.param.label; });

TEST(LayoutQuality, CountsCrossingsAndLinesUnderMarkers) {
  // A square's two diagonals cross; a line through the middle node passes under it.
  const MapGraph square{4, {{0, 2}, {1, 3}}};
  const std::vector<MapPoint> corners = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const LayoutQuality crossed = measureLayout(square, corners, 10.0);
  EXPECT_EQ(crossed.crossings, 1);
  EXPECT_EQ(crossed.edgesUnderMarkers, 0);
  EXPECT_EQ(crossed.closestMarkers, 100.0);

  const MapGraph line{3, {{0, 2}}};
  const LayoutQuality under = measureLayout(line, {{0, 0}, {50, 5}, {100, 0}}, 10.0);
  EXPECT_EQ(under.crossings, 0);
  EXPECT_EQ(under.edgesUnderMarkers, 1);
  // Lines that share a node do not cross there.
  EXPECT_EQ(measureLayout({3, {{0, 1}, {0, 2}}}, {{0, 0}, {100, 0}, {0, 100}}, 10.0).crossings, 0);
}

}  // namespace
}  // namespace orrel
