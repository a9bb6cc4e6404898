#include "map/layout_forces.h"

#include <algorithm>
#include <array>
#include <boost/graph/adjacency_list.hpp>
// Boost's topologies are left out: the pass runs in SpringPlane below, and their header brings
// Boost.Random's streams, whose start-up every run of the program would pay (the standard
// streams and their locale set up before main), map or no map. Boost's include guard for it
// keeps the pass's header from including it; the pass needs none of it but the plane.
#define BOOST_GRAPH_TOPOLOGY_HPP
#include <boost/graph/fruchterman_reingold.hpp>
#undef BOOST_GRAPH_TOPOLOGY_HPP
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orrel::layout {

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

// The layout's plane: the square from -halfSide to halfSide both ways, with what the pass asks
// of a plane (and no more), each worked out as Boost's rectangle topology does (the same operations
// in the same order, so the same positions to the last bit). The pass takes its spring length from
// the plane's area shared out among the nodes, as a power; the area given here is the spring length
// squared times the node count, a power of two squared, so that root comes out exact on every
// platform.
class SpringPlane {
 public:
  struct point_type {
    double& operator[](std::size_t i) { return values[i]; }
    const double& operator[](std::size_t i) const { return values[i]; }
    double values[2]{};
  };
  struct point_difference_type {
    using Step = point_difference_type;
    static constexpr std::size_t dimensions = 2;
    double& operator[](std::size_t i) { return values[i]; }
    const double& operator[](std::size_t i) const { return values[i]; }
    friend Step operator+(const Step& a, const Step& b) { return {{a[0] + b[0], a[1] + b[1]}}; }
    friend Step operator-(const Step& a, const Step& b) { return {{a[0] - b[0], a[1] - b[1]}}; }
    friend Step operator*(const Step& a, double b) { return {{a[0] * b, a[1] * b}}; }
    friend Step operator*(double a, const Step& b) { return {{a * b[0], a * b[1]}}; }
    double values[2]{};
  };

  SpringPlane(double halfSide, double springLength, std::size_t nodes)
      : low_(std::min(-halfSide, halfSide)),
        high_(std::max(-halfSide, halfSide)),
        area_(springLength * springLength * static_cast<double>(nodes)) {}

  double volume(point_difference_type) const { return area_; }
  point_difference_type extent() const { return {{high_ - low_, high_ - low_}}; }
  // Lengths by the plain square root: exact in the last bit everywhere, and quicker than the
  // overflow-proof hypot, which coordinates this size never need.
  double distance(point_type a, point_type b) const {
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    return std::sqrt(dx * dx + dy * dy);
  }
  double norm(point_difference_type delta) const {
    return std::sqrt(delta[0] * delta[0] + delta[1] * delta[1]);
  }
  point_difference_type difference(point_type a, point_type b) const {
    return {{a[0] - b[0], a[1] - b[1]}};
  }
  point_type adjust(point_type a, point_difference_type delta) const {
    return {{a[0] + delta[0], a[1] + delta[1]}};
  }
  point_type bound(point_type a) const {
    return {{std::min(high_, std::max(low_, a[0])), std::min(high_, std::max(low_, a[1]))}};
  }
  point_type move_position_toward(point_type a, double fraction, point_type b) const {
    return {{a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction}};
  }
  // A point drawn at random in the plane, for the pass's nudge of two joined nodes on nearly
  // the same spot: the draws of Boost's rectangle topology (the minimal standard generator from
  // seed 1, each draw taken to [0, 1)), so the same nudges.
  point_type random_point() const {
    point_type p;
    p[0] = draw() * (high_ - low_) + low_;
    p[1] = draw() * (high_ - low_) + low_;
    return p;
  }

 private:
  static constexpr std::uint64_t kModulus = 2147483647;  // 2^31 - 1
  static constexpr std::uint64_t kMultiplier = 48271;

  double draw() const {
    *state_ = static_cast<std::uint32_t>(kMultiplier * *state_ % kModulus);
    // The generator's values run from 1 to 2^31 - 2.
    return static_cast<double>(*state_ - 1) * (1.0 / (static_cast<double>(kModulus - 2) + 1.0));
  }

  double low_;   // left and top
  double high_;  // right and bottom
  double area_;
  // Shared by the copies the pass makes, as Boost's generator is.
  std::shared_ptr<std::uint32_t> state_ = std::make_shared<std::uint32_t>(1);
};

using PlanePoint = SpringPlane::point_type;
using PlaneStep = SpringPlane::point_difference_type;

// The pass's repulsion, between nodes closer than twice the spring length only, found through a
// grid of cells that size: every node meets the nodes of its own and the eight cells around
// it, each pair once. Each pair's push, the spring length squared over the distance (the pass's own
// repulsive force), goes straight into the displacements the pass then applies, with one square
// root a pair; two nodes on the same spot are pushed apart along x, the lower one to the left.
class NearbyPairs {
 public:
  NearbyPairs(const std::vector<PlanePoint>& positions, std::vector<PlaneStep>& displacements,
              double springLength)
      : positions_(&positions),
        displacements_(&displacements),
        reach_(2.0 * springLength),
        springLength2_(springLength * springLength) {}

  template <typename Graph, typename ApplyForce>
  void operator()(const Graph&, ApplyForce) const {
    const std::vector<PlanePoint>& positions = *positions_;
    std::vector<PlaneStep>& displacements = *displacements_;
    // v pushed away from u.
    const auto push = [&](std::size_t u, std::size_t v) {
      const double dx = positions[v][0] - positions[u][0];
      const double dy = positions[v][1] - positions[u][1];
      const double d2 = dx * dx + dy * dy;
      if (d2 == 0.0) {
        displacements[v][0] += u < v ? 0.01 : -0.01;
        return;
      }
      const double scale = springLength2_ / d2;  // (k^2 / d) / d
      displacements[v][0] += scale * dx;
      displacements[v][1] += scale * dy;
    };
    // The nodes sorted by cell, row by row; each cell a run of that order.
    struct Entry {
      std::int64_t row;
      std::int64_t column;
      std::size_t node;
      bool operator<(const Entry& other) const {
        return row != other.row         ? row < other.row
               : column != other.column ? column < other.column
                                        : node < other.node;
      }
    };
    std::vector<Entry> entries(positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v) {
      entries[v] = {static_cast<std::int64_t>(std::floor(positions[v][1] / reach_)),
                    static_cast<std::int64_t>(std::floor(positions[v][0] / reach_)), v};
    }
    std::sort(entries.begin(), entries.end());
    const auto cellRun = [&entries](std::int64_t row, std::int64_t column) {
      const auto first = std::lower_bound(entries.begin(), entries.end(), Entry{row, column, 0});
      auto last = first;
      while (last != entries.end() && last->row == row && last->column == column) {
        ++last;
      }
      return std::make_pair(first, last);
    };
    const double reach2 = reach_ * reach_;
    // Each pair once: within a cell, and with the cells after it (right, and the three below).
    constexpr std::array<std::pair<std::int64_t, std::int64_t>, 4> kLaterCells = {
        std::pair<std::int64_t, std::int64_t>{0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (auto first = entries.begin(); first != entries.end();) {
      auto last = first;
      while (last != entries.end() && last->row == first->row && last->column == first->column) {
        ++last;
      }
      for (auto a = first; a != last; ++a) {
        for (auto b = a + 1; b != last; ++b) {
          push(a->node, b->node);
          push(b->node, a->node);
        }
      }
      for (const auto& [dy, dx] : kLaterCells) {
        const auto [otherFirst, otherLast] = cellRun(first->row + dy, first->column + dx);
        for (auto a = first; a != last; ++a) {
          for (auto b = otherFirst; b != otherLast; ++b) {
            const double ex = positions[a->node][0] - positions[b->node][0];
            const double ey = positions[a->node][1] - positions[b->node][1];
            if (ex * ex + ey * ey < reach2) {
              push(a->node, b->node);
              push(b->node, a->node);
            }
          }
        }
      }
      first = last;
    }
  }

 private:
  const std::vector<PlanePoint>* positions_;
  std::vector<PlaneStep>* displacements_;
  double reach_;
  double springLength2_;
};

// The pass's rounds: 150 for a part of up to 400 nodes, fewer (down to 60) for a larger one,
// whose first picture from the pivots is already close to its shape, so that the work stays
// about the same.
constexpr std::size_t kMostForceRounds = 150;
constexpr std::size_t kFewestForceRounds = 60;
constexpr std::size_t kForceWork = 60000;  // rounds times nodes

std::size_t forceRounds(std::size_t nodes) {
  return std::clamp(kForceWork / std::max<std::size_t>(nodes, 1), kFewestForceRounds,
                    kMostForceRounds);
}

}  // namespace

void settleByForces(const Adjacency& adjacency, std::vector<Point>& points, double springLength) {
  const std::size_t n = adjacency.size();
  BoostGraph graph(n);
  for (std::size_t u = 0; u < n; ++u) {
    for (const int v : adjacency[u]) {
      if (static_cast<std::size_t>(v) > u) {
        boost::add_edge(u, static_cast<std::size_t>(v), graph);
      }
    }
  }
  double extent = 0.0;
  std::vector<PlanePoint> positions(n);
  for (std::size_t i = 0; i < n; ++i) {
    positions[i][0] = points[i].x;
    positions[i][1] = points[i].y;
    extent = std::max({extent, std::fabs(points[i].x), std::fabs(points[i].y)});
  }
  const SpringPlane plane(4.0 * extent + 4.0 * springLength * std::sqrt(static_cast<double>(n)),
                          springLength, n);
  auto positionMap =
      boost::make_iterator_property_map(positions.begin(), boost::get(boost::vertex_index, graph));
  std::vector<PlaneStep> displacements(n);
  auto displacementMap = boost::make_iterator_property_map(displacements.begin(),
                                                           boost::get(boost::vertex_index, graph));
  boost::fruchterman_reingold_force_directed_layout(
      graph, positionMap, plane, boost::square_distance_attractive_force(),
      boost::square_distance_repulsive_force(), NearbyPairs(positions, displacements, springLength),
      boost::linear_cooling<double>(forceRounds(n), springLength), displacementMap);
  // Should the pass ever leave a position that is not a number (two joined nodes on one spot
  // give it 0 / 0), the first picture stands instead.
  for (const PlanePoint& p : positions) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) {
      return;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    points[i] = {positions[i][0], positions[i][1]};
  }
}

}  // namespace orrel::layout
