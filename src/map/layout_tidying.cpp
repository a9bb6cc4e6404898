/*
 * Changes the points of a laid-out map in place, in two independent stages. The first repeats
 * rounds of pair pushes, each on a freshly built grid, checks the outcome on another fresh grid,
 * and scales the picture up when the rounds did not suffice. The second keeps one grid of nodes
 * and one of lines in step with the points while its sweeps try places around each node that has
 * faults. A running count of work passes through that stage's counting and ends the sweeps once
 * the budget is used up.
 */
#include "map/layout_tidying.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace orrel::layout {

namespace {

// One round of pushes, returning whether a point moved. The grid keeps the positions from the
// start of the round while distances use the current ones, so a pair pushed together midway may go
// unnoticed until the next round's grid. After a round that returns false the grid was exact, and
// no pair is closer than `distance`. That distance is also the cell width, so it must be above
// zero.
bool separateOnce(std::vector<Point>& points, double distance) {
  CellIndex index(distance);
  for (std::size_t i = 0; i < points.size(); ++i) {
    index.insert(static_cast<int>(i), points[i].x, points[i].y, points[i].x, points[i].y);
  }
  bool moved = false;
  const double distance2 = distance * distance;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point centre = points[i];
    index.forCells(centre.x - distance, centre.y - distance, centre.x + distance,
                   centre.y + distance, [&](std::int64_t k) {
                     const std::vector<int>* members = index.members(k);
                     if (members == nullptr) {
                       return;
                     }
                     for (const int j : *members) {
                       // Each pair is handled in the turn of its lower index, which also keeps a
                       // point from meeting itself.
                       if (static_cast<std::size_t>(j) <= i) {
                         continue;
                       }
                       Point& a = points[i];
                       Point& b = points[static_cast<std::size_t>(j)];
                       const double d2 = squaredDistance(a, b);
                       if (d2 >= distance2) {
                         continue;
                       }
                       const double d = std::sqrt(d2);
                       // Two points on one spot have no direction between them, so they part along
                       // x, the lower index to the left.
                       double ux = 1.0;
                       double uy = 0.0;
                       if (d > 0.0) {
                         ux = (b.x - a.x) / d;
                         uy = (b.y - a.y) / d;
                       }
                       // Half the shortfall each, plus a hundredth of the distance so that
                       // rounding does not leave the pair just short: at a distance of 42, points
                       // 40 apart move 1 + 0.42 each and end 42.84 apart.
                       const double push = 0.5 * (distance - d) + 0.01 * distance;
                       a.x -= push * ux;
                       a.y -= push * uy;
                       b.x += push * ux;
                       b.y += push * uy;
                       moved = true;
                     }
                   });
  }
  return moved;
}

// The smallest distance between two points, capped at `within`, which is also the answer for an
// empty list or a single point. The cap is why looking `within` to each side is enough: a pair
// farther apart could not change the result.
double closestPair(const std::vector<Point>& points, double within) {
  CellIndex index(within);
  for (std::size_t i = 0; i < points.size(); ++i) {
    index.insert(static_cast<int>(i), points[i].x, points[i].y, points[i].x, points[i].y);
  }
  double closest2 = within * within;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    index.forCells(p.x - within, p.y - within, p.x + within, p.y + within, [&](std::int64_t k) {
      if (const std::vector<int>* members = index.members(k)) {
        for (const int j : *members) {
          if (static_cast<std::size_t>(j) != i) {
            closest2 = std::min(closest2, squaredDistance(p, points[static_cast<std::size_t>(j)]));
          }
        }
      }
    });
  }
  return std::sqrt(closest2);
}

constexpr int kSeparationRounds = 100;

}  // namespace

void separate(std::vector<Point>& points, double distance) {
  for (;;) {
    for (int round = 0; round < kSeparationRounds && separateOnce(points, distance); ++round) {
    }
    // Checked afresh because the rounds may have stopped at their limit, when the last pushes can
    // have brought other points too close.
    if (closestPair(points, distance) >= distance) {
      return;
    }
    // Still crowded: the whole picture is spread out and pushed again.
    for (Point& p : points) {
      // Scaled about the origin: points 30 apart become 45 apart, while points on one spot stay
      // together and are left to the next pushes.
      p.x *= 1.5;
      p.y *= 1.5;
    }
  }
}

namespace {

// Holds the points by reference beside two grids that must agree with them, so a node is moved
// through moveNode alone. A sweep asks roomAt whether a place is free, then cost how many faults
// the node would have there.
class Untangler {
 public:
  Untangler(const MapGraph& graph, std::vector<Point>& points, const MapSpacing& spacing)
      : graph_(graph),
        points_(points),
        spacing_(spacing),
        incident_(static_cast<std::size_t>(graph.nodeCount)),
        edgeIndex_(2.0 * spacing.springLength),
        nodeIndex_(2.0 * spacing.springLength),
        seen_(graph.edges.size(), 0),
        countCrossings_(graph.edges.size() <= kCrossingCountLimit) {
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      incident_[static_cast<std::size_t>(graph.edges[e].first)].push_back(static_cast<int>(e));
      incident_[static_cast<std::size_t>(graph.edges[e].second)].push_back(static_cast<int>(e));
      // Indexing the lines already counts as work, before a sweep first asks whether the budget is
      // spent.
      indexEdge(static_cast<int>(e), true);
    }
    for (std::size_t v = 0; v < points.size(); ++v) {
      // A node is filed as a bare point in one cell; lookups widen their box by the radius or
      // distance they need.
      nodeIndex_.insert(static_cast<int>(v), points[v].x, points[v].y, points[v].x, points[v].y);
    }
  }

  std::int64_t work() const { return work_; }

  // Returns whether a node moved.
  bool sweep() {
    bool moved = false;
    const double step = spacing_.markerDistance;
    const double diagonal = std::sqrt(0.5);
    const std::array<Point, 8> directions = {Point{1.0, 0.0},  Point{diagonal, diagonal},
                                             Point{0.0, 1.0},  Point{-diagonal, diagonal},
                                             Point{-1.0, 0.0}, Point{-diagonal, -diagonal},
                                             Point{0.0, -1.0}, Point{diagonal, -diagonal}};
    // With a marker distance of 40 the rings lie 12, 28, 48 and 80 out: 32 places, measured from
    // where the node stood when its turn began.
    const std::array<double, 4> reaches = {0.3 * step, 0.7 * step, 1.2 * step, 2.0 * step};
    for (std::size_t v = 0; v < points_.size() && !spent(); ++v) {
      const int node = static_cast<int>(v);
      const Point from = points_[v];
      std::int64_t best = cost(node, from);
      if (best == 0) {
        continue;
      }
      Point bestPlace = from;
      for (const double reach : reaches) {
        for (const Point& direction : directions) {
          const Point place{from.x + reach * direction.x, from.y + reach * direction.y};
          if (spent()) {
            break;
          }
          if (!roomAt(node, place)) {
            continue;
          }
          const std::int64_t c = cost(node, place, best);
          // A tie keeps the earlier find, so the node prefers its present place, then the nearer
          // ring.
          if (c < best) {
            best = c;
            bestPlace = place;
          }
        }
      }
      // A count the budget cut short says nothing: the node stays where it is.
      if (!spent() && (bestPlace.x != from.x || bestPlace.y != from.y)) {
        // The move takes effect at once, so later nodes in the same sweep are judged against the
        // new place.
        moveNode(node, bestPlace);
        moved = true;
      }
    }
    return moved;
  }

 private:
  // A line under a marker weighs as much as three crossings, so a place with two crossings beats
  // one with a single line under a marker.
  static constexpr std::int64_t kUnderMarkerWeight = 3;
  // Crossings are looked for only while the graph is small enough for it to be quick: in a
  // dense graph every line crosses many, and moving a node by a marker's width seldom helps.
  static constexpr std::size_t kCrossingCountLimit = 2000;

  const Point& at(int node) const { return points_[static_cast<std::size_t>(node)]; }

  bool spent() const { return work_ >= kUntangleWorkBudget; }

  // Files or removes a line under its bounding box, grown by the marker radius. With cells 160
  // wide and a radius of 10, a line from (0, 0) to (400, 400) spans columns and rows -1 to 2,
  // which is 16 cells and 16 units of work.
  void indexEdge(int e, bool add) {
    const auto [u, v] = graph_.edges[static_cast<std::size_t>(e)];
    const Point& a = at(u);
    const Point& b = at(v);
    const double r = spacing_.markerRadius;
    const double left = std::min(a.x, b.x) - r;
    const double top = std::min(a.y, b.y) - r;
    const double right = std::max(a.x, b.x) + r;
    const double bottom = std::max(a.y, b.y) + r;
    work_ += edgeIndex_.cellCount(left, top, right, bottom);
    if (add) {
      edgeIndex_.insert(e, left, top, right, bottom);
    } else {
      edgeIndex_.erase(e, left, top, right, bottom);
    }
  }

  // The order matters: the boxes to erase are worked out from the current points, so the node's
  // lines and the node itself must leave the grids before its point changes, and return after it.
  // Otherwise erase would search cells that never held them.
  void moveNode(int node, const Point& place) {
    for (const int e : incident_[static_cast<std::size_t>(node)]) {
      indexEdge(e, false);
    }
    const Point from = at(node);
    nodeIndex_.erase(node, from.x, from.y, from.x, from.y);
    points_[static_cast<std::size_t>(node)] = place;
    nodeIndex_.insert(node, place.x, place.y, place.x, place.y);
    for (const int e : incident_[static_cast<std::size_t>(node)]) {
      indexEdge(e, true);
    }
  }

  // Asks for the marker distance plus 2 to each other node, a little more than `separate`
  // guarantees. The node itself is skipped, since the grid still has it at its old place.
  bool roomAt(int node, const Point& place) const {
    const double d = spacing_.markerDistance + 2.0;
    bool room = true;
    nodeIndex_.forCells(place.x - d, place.y - d, place.x + d, place.y + d, [&](std::int64_t k) {
      if (const std::vector<int>* members = nodeIndex_.members(k)) {
        for (const int other : *members) {
          if (other != node && squaredDistance(place, at(other)) < d * d) {
            room = false;
          }
        }
      }
    });
    return room;
  }

  // The node's faults if it stood at `place`: its lines crossing other lines, and (weighted)
  // its lines passing under other markers and other lines passing under it.
  // Counting stops once the faults reach `bound`: a place that is no better than the best one
  // found is not looked at further.
  std::int64_t cost(int node, const Point& place,
                    std::int64_t bound = std::numeric_limits<std::int64_t>::max()) {
    const double r = spacing_.markerRadius;
    const double r2 = r * r;
    std::int64_t faults = 0;
    // Asked between cells, not between items, so a count may end somewhat past `bound`; the caller
    // then rejects it, as it is not below the best.
    const auto done = [this, &faults, bound] { return faults >= bound || spent(); };
    for (const int e : incident_[static_cast<std::size_t>(node)]) {
      if (done()) {
        return faults;
      }
      const auto [u, v] = graph_.edges[static_cast<std::size_t>(e)];
      const int far = u == node ? v : u;
      const Point& end = at(far);
      const double left = std::min(place.x, end.x) - r;
      const double top = std::min(place.y, end.y) - r;
      const double right = std::max(place.x, end.x) + r;
      const double bottom = std::max(place.y, end.y) + r;
      nodeIndex_.forCells(left, top, right, bottom, [&](std::int64_t k) {
        if (done()) {
          return;
        }
        ++work_;
        if (const std::vector<int>* members = nodeIndex_.members(k)) {
          work_ += static_cast<std::int64_t>(members->size());
          for (const int w : *members) {
            // Both ends of the line lie on it, at distance zero, and would otherwise count as
            // faults.
            if (w != node && w != far && squaredDistanceToSegment(at(w), place, end) < r2) {
              faults += kUnderMarkerWeight;
            }
          }
        }
      });
      if (!countCrossings_) {
        continue;
      }
      forEachLineNear(left, top, right, bottom, done, [&](int a, int b) {
        // Lines sharing an end with this one are left out, and the node's own lines are still
        // filed at its old place.
        if (a != node && b != node && a != far && b != far &&
            segmentsCross(place, end, at(a), at(b))) {
          ++faults;
        }
      });
    }
    // The reverse case: lines of other nodes that would run under this marker. It is counted even
    // when crossings are not.
    forEachLineNear(place.x - r, place.y - r, place.x + r, place.y + r, done, [&](int a, int b) {
      if (a != node && b != node && squaredDistanceToSegment(place, at(a), at(b)) < r2) {
        faults += kUnderMarkerWeight;
      }
    });
    return faults;
  }

  // Every line with a part in the box, each met once (by its two ends), cell by cell until
  // `done` says to stop; it is asked before each cell, so counting ends soon after a bound.
  template <typename Done, typename Visit>
  void forEachLineNear(double left, double top, double right, double bottom, Done done,
                       Visit visit) {
    // A new stamp makes all earlier marks in seen_ stale without clearing them; the first is 1, so
    // the initial zeros match none.
    ++stamp_;
    edgeIndex_.forCells(left, top, right, bottom, [&](std::int64_t k) {
      if (done()) {
        return;
      }
      ++work_;
      if (const std::vector<int>* members = edgeIndex_.members(k)) {
        // Repeats count too, since a line filed in several cells is read again in each.
        work_ += static_cast<std::int64_t>(members->size());
        for (const int f : *members) {
          std::int64_t& seen = seen_[static_cast<std::size_t>(f)];
          if (seen == stamp_) {
            continue;
          }
          seen = stamp_;
          const auto [a, b] = graph_.edges[static_cast<std::size_t>(f)];
          visit(a, b);
        }
      }
    });
  }

  const MapGraph& graph_;
  std::vector<Point>& points_;
  MapSpacing spacing_;
  std::vector<std::vector<int>> incident_;
  CellIndex edgeIndex_;
  CellIndex nodeIndex_;
  std::vector<std::int64_t> seen_;
  std::int64_t stamp_ = 0;
  bool countCrossings_;
  std::int64_t work_ = 0;  // see kUntangleWorkBudget
};

constexpr int kUntangleSweeps = 2;

}  // namespace

std::int64_t untangle(const MapGraph& graph, std::vector<Point>& points,
                      const MapSpacing& spacing) {
  Untangler untangler(graph, points, spacing);
  // A sweep that moves nothing ends the loop early, as another would find the same.
  for (int sweep = 0; sweep < kUntangleSweeps && untangler.sweep(); ++sweep) {
  }
  return untangler.work();
}

}  // namespace orrel::layout
