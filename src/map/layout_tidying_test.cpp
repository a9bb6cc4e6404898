#include "map/layout_tidying.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

}  // namespace
}  // namespace orrel::layout
