#include "map/layout_tidying.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "map/svg_map.h"

namespace orrel::layout {
namespace {

double closest(const std::vector<Point>& points) {
  double best = INFINITY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      best = std::min(best, std::sqrt(squaredDistance(points[i], points[j])));
    }
  }
  return best;
}

// Markers on one spot, or packed tighter than pushing alone can undo, still end the marker
// distance apart: the whole layout's properties only see graphs whose forces rarely leave that.
TEST(Separate, LeavesNoTwoPointsCloserThanTheDistance) {
  const std::vector<std::vector<Point>> cases{
      std::vector<Point>(12, Point{5.0, 5.0}),
      {{0.0, 0.0}, {0.5, 0.0}, {1.0, 0.0}, {0.0, 0.5}, {0.5, 0.5}, {1.0, 0.5}},
      {{0.0, 0.0}, {100.0, 0.0}},
  };
  for (std::vector<Point> points : cases) {
    const std::vector<Point> before = points;
    separate(points, 42.0);
    EXPECT_GE(closest(points), 42.0);
    if (before.size() == 2) {
      EXPECT_EQ(points[1].x, 100.0) << "points far enough apart are left where they are";
    }
  }
}

// Markers in rows, every one joined to six others at random: every line crosses many; or every
// one joined to the first alone, a star whose hub alone would take several budgets. Untangled,
// the work stops soon after its budget; a small graph is untangled whole, far inside it.
TEST(Untangle, StopsSoonAfterItsWorkBudget) {
  std::uint32_t state = 333;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % 333u);
  };
  MapGraph dense{333, {}};
  for (int a = 0; a < dense.nodeCount; ++a) {
    for (int k = 0; k < 6; ++k) {
      const int b = next();
      if (a != b) {
        dense.edges.emplace_back(std::min(a, b), std::max(a, b));
      }
    }
  }
  MapGraph star{1000, {}};
  for (int k = 1; k < star.nodeCount; ++k) {
    star.edges.emplace_back(0, k);
  }
  MapGraph path{120, {}};
  for (int k = 1; k < path.nodeCount; ++k) {
    path.edges.emplace_back(k - 1, k);
  }
  for (const MapGraph* graph : {&dense, &star, &path}) {
    std::vector<Point> points;
    for (int i = 0; i < graph->nodeCount; ++i) {
      points.push_back({60.0 * (i % 19), 60.0 * (i / 19) + 7.0 * (i % 5)});
    }
    const std::int64_t work = untangle(*graph, points, kMapSpacing);
    if (graph != &path) {
      EXPECT_GE(work, kUntangleWorkBudget);
      EXPECT_LE(work, kUntangleWorkBudget + kUntangleWorkBudget / 10);
    } else {
      EXPECT_LT(work, kUntangleWorkBudget / 100);
    }
  }
}

}  // namespace
}  // namespace orrel::layout
