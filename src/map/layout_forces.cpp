#include "map/layout_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace orrel::layout {

namespace {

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

// The square the nodes stay in, from -halfSide to halfSide both ways, wide enough that only a
// node flung far out ever meets its edge.
class Frame {
 public:
  Frame(const std::vector<Point>& points, double springLength) {
    double extent = 0.0;
    for (const Point& p : points) {
      extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    half_ = 4.0 * extent + 4.0 * springLength * std::sqrt(static_cast<double>(points.size()));
  }

  Point bound(const Point& p) const {
    return {std::min(half_, std::max(-half_, p.x)), std::min(half_, std::max(-half_, p.y))};
  }

  double side() const { return half_ + half_; }

  // A point drawn from a fixed sequence (the standard's minimal generator from its default
  // seed, each draw taken to [0, 1)), the same on every platform.
  Point drawPoint() {
    const double x = draw() * side() - half_;
    const double y = draw() * side() - half_;
    return {x, y};
  }

 private:
  double draw() {
    constexpr double kRange =
        static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
    return static_cast<double>(generator_() - std::minstd_rand::min()) * (1.0 / kRange);
  }

  double half_ = 0.0;
  std::minstd_rand generator_;
};

// The repulsion, between nodes closer than twice the spring length only, found through a grid
// of cells that size: every node meets the nodes of its own cell and of the eight around it,
// each pair once (within a cell, and with the cell to the right and the three below). Each push,
// the spring length squared over the distance, goes along the line between the two; two nodes on
// the same spot are pushed apart along x, the lower one to the left.
void repel(const std::vector<Point>& points, std::vector<Point>& displacement,
           double springLength) {
  const double reach = 2.0 * springLength;
  const double reach2 = reach * reach;
  const double springLength2 = springLength * springLength;
  CellIndex cells(reach);
  for (std::size_t v = 0; v < points.size(); ++v) {
    cells.insert(static_cast<int>(v), points[v].x, points[v].y, points[v].x, points[v].y);
  }
  // v pushed away from u.
  const auto push = [&](int u, int v) {
    const Point& from = points[static_cast<std::size_t>(u)];
    const Point& to = points[static_cast<std::size_t>(v)];
    Point& moved = displacement[static_cast<std::size_t>(v)];
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0.0) {
      moved.x += u < v ? 0.01 : -0.01;
      return;
    }
    const double scale = springLength2 / d2;  // (k^2 / d) / d
    moved.x += scale * dx;
    moved.y += scale * dy;
  };
  constexpr std::array<std::pair<std::int64_t, std::int64_t>, 4> kLaterCells = {
      std::pair<std::int64_t, std::int64_t>{0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (const CellIndex::Cell& cell : cells.occupiedCells()) {
    const std::vector<int>& here = *cells.membersAt(cell.column, cell.row);
    for (std::size_t a = 0; a < here.size(); ++a) {
      for (std::size_t b = a + 1; b < here.size(); ++b) {
        push(here[a], here[b]);
        push(here[b], here[a]);
      }
    }
    for (const auto& [down, right] : kLaterCells) {
      const std::vector<int>* there = cells.membersAt(cell.column + right, cell.row + down);
      if (there == nullptr) {
        continue;
      }
      for (const int a : here) {
        for (const int b : *there) {
          if (squaredDistance(points[static_cast<std::size_t>(a)],
                              points[static_cast<std::size_t>(b)]) < reach2) {
            push(a, b);
            push(b, a);
          }
        }
      }
    }
  }
}

}  // namespace

void settleByForces(const Adjacency& adjacency, std::vector<Point>& points, double springLength) {
  const std::size_t n = adjacency.size();
  std::vector<Point> positions = points;
  Frame frame(positions, springLength);
  // Two joined nodes this close are nudged apart first: a two-hundredth of the way toward a
  // drawn point.
  const double tooClose =
      std::sqrt(frame.side() * frame.side() + frame.side() * frame.side()) / 10000.0;
  const std::size_t rounds = forceRounds(n);
  const double cooling = springLength / static_cast<double>(rounds);
  std::vector<Point> displacement(n);
  for (double temperature = springLength; temperature > 0.0;
       temperature = std::max(0.0, temperature - cooling)) {
    std::fill(displacement.begin(), displacement.end(), Point{});
    repel(positions, displacement, springLength);
    // The pull, each joined pair once, the higher node toward the lower and back.
    for (std::size_t u = 0; u < n; ++u) {
      for (const int joined : adjacency[u]) {
        const std::size_t v = static_cast<std::size_t>(joined);
        if (v <= u) {
          continue;
        }
        if (std::sqrt(squaredDistance(positions[v], positions[u])) < tooClose) {
          const Point towards = frame.drawPoint();
          positions[v] = {positions[v].x + (towards.x - positions[v].x) * (1.0 / 200),
                          positions[v].y + (towards.y - positions[v].y) * (1.0 / 200)};
        }
        const double dx = positions[u].x - positions[v].x;
        const double dy = positions[u].y - positions[v].y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        const double pull = distance * distance / springLength / distance;  // (d^2 / k) / d
        displacement[u] = {displacement[u].x - pull * dx, displacement[u].y - pull * dy};
        displacement[v] = {displacement[v].x + pull * dx, displacement[v].y + pull * dy};
      }
    }
    for (std::size_t v = 0; v < n; ++v) {
      const double size =
          std::sqrt(displacement[v].x * displacement[v].x + displacement[v].y * displacement[v].y);
      // A node whose forces cancel stays where it is.
      const double scale = size > 0.0 ? std::min(size, temperature) / size : 0.0;
      positions[v] = frame.bound(
          {positions[v].x + displacement[v].x * scale, positions[v].y + displacement[v].y * scale});
    }
  }
  // Should the pass ever leave a position that is not a number (two joined nodes on one spot
  // give it 0 / 0), the first picture stands instead.
  for (const Point& p : positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      return;
    }
  }
  points = positions;
}

}  // namespace orrel::layout
