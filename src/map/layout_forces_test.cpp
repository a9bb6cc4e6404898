#include "map/layout_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orrel::layout {
namespace {

// Two joined nodes settle where pull and push balance, the spring length apart, from wherever
// they start: far apart, close, on one spot (nudged apart first), and close across the edges of
// the repulsion's cells (twice the spring length wide), sideways, downwards and diagonally.
TEST(SettleByForces, TwoJoinedNodesEndTheSpringLengthApart) {
  constexpr double kSpring = 80.0;
  const std::vector<std::vector<Point>> starts{
      {{0.0, 0.0}, {300.0, 40.0}},     {{0.0, 0.0}, {3.0, 0.0}},
      {{50.0, 50.0}, {50.0, 50.0}},    {{159.0, 10.0}, {161.0, 10.0}},
      {{10.0, 159.0}, {10.0, 161.0}},  {{159.0, 159.0}, {161.0, 161.0}},
      {{161.0, 159.0}, {159.0, 161.0}}};
  const Adjacency pair{{1}, {0}};
  for (std::vector<Point> points : starts) {
    SCOPED_TRACE(testing::Message() << "from (" << points[0].x << ", " << points[0].y << ") and ("
                                    << points[1].x << ", " << points[1].y << ")");
    settleByForces(pair, points, kSpring);
    EXPECT_NEAR(std::sqrt(squaredDistance(points[0], points[1])), kSpring, 0.05 * kSpring);
  }
}

}  // namespace
}  // namespace orrel::layout
