#include "map/map_layout.h"

#include <algorithm>
#include <array>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/fruchterman_reingold.hpp>
#include <boost/graph/topology.hpp>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

namespace orrel {

namespace {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

using Adjacency = std::vector<std::vector<int>>;

// ---------------------------------------------------------------------------------------------
// Geometry.

double squaredDistance(const Point& a, const Point& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The squared distance from p to the segment from a to b.
double squaredDistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0.0;
  if (length2 > 0.0) {
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
  }
  const Point closest{a.x + t * dx, a.y + t * dy};
  return squaredDistance(p, closest);
}

double orientation(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the two segments cross at a point inside both.
bool segmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double abc = orientation(a, b, c);
  const double abd = orientation(a, b, d);
  const double cda = orientation(c, d, a);
  const double cdb = orientation(c, d, b);
  return ((abc > 0.0 && abd < 0.0) || (abc < 0.0 && abd > 0.0)) &&
         ((cda > 0.0 && cdb < 0.0) || (cda < 0.0 && cdb > 0.0));
}

// ---------------------------------------------------------------------------------------------
// A first picture of a connected part: classical scaling of graph distances from a few pivot
// nodes (Brandes and Pich), which places the part's large shape (a ring as a ring) so that the
// force-directed pass only has to settle the details.

std::vector<int> hopDistances(const Adjacency& adjacency, int source) {
  std::vector<int> distance(adjacency.size(), -1);
  std::vector<int> queue{source};
  distance[static_cast<std::size_t>(source)] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int node = queue[head];
    for (const int next : adjacency[static_cast<std::size_t>(node)]) {
      if (distance[static_cast<std::size_t>(next)] < 0) {
        distance[static_cast<std::size_t>(next)] = distance[static_cast<std::size_t>(node)] + 1;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i] * b[i];
  }
  return sum;
}

void normalise(std::vector<double>& v) {
  const double length = std::sqrt(dot(v, v));
  if (length > 0.0) {
    for (double& value : v) {
      value /= length;
    }
  }
}

constexpr std::size_t kPivotCount = 40;
constexpr int kPowerIterations = 300;

std::vector<Point> pivotScaling(const Adjacency& adjacency) {
  const std::size_t n = adjacency.size();
  const std::size_t pivots = std::min(n, kPivotCount);
  // Each next pivot is the node farthest from the pivots chosen so far.
  std::vector<std::vector<int>> distance;
  std::vector<int> nearest(n, std::numeric_limits<int>::max());
  int next = 0;
  for (std::size_t p = 0; p < pivots; ++p) {
    distance.push_back(hopDistances(adjacency, next));
    for (std::size_t i = 0; i < n; ++i) {
      nearest[i] = std::min(nearest[i], distance.back()[i]);
    }
    next = static_cast<int>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
  }
  // The double-centred squared distances, node by pivot.
  std::vector<std::vector<double>> centred(n, std::vector<double>(pivots));
  std::vector<double> nodeMean(n, 0.0);
  std::vector<double> pivotMean(pivots, 0.0);
  double grandMean = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t p = 0; p < pivots; ++p) {
      const double d = distance[p][i];
      centred[i][p] = d * d;
      nodeMean[i] += d * d;
      pivotMean[p] += d * d;
      grandMean += d * d;
    }
  }
  for (double& mean : nodeMean) {
    mean /= static_cast<double>(pivots);
  }
  for (double& mean : pivotMean) {
    mean /= static_cast<double>(n);
  }
  grandMean /= static_cast<double>(n * pivots);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t p = 0; p < pivots; ++p) {
      centred[i][p] = -0.5 * (centred[i][p] - nodeMean[i] - pivotMean[p] + grandMean);
    }
  }
  // The two leading eigenvectors of C'C by power iteration, the second kept orthogonal to the
  // first.
  std::vector<std::vector<double>> product(pivots, std::vector<double>(pivots, 0.0));
  for (std::size_t a = 0; a < pivots; ++a) {
    for (std::size_t b = 0; b < pivots; ++b) {
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        sum += centred[i][a] * centred[i][b];
      }
      product[a][b] = sum;
    }
  }
  const auto multiply = [&product, pivots](const std::vector<double>& v) {
    std::vector<double> result(pivots, 0.0);
    for (std::size_t a = 0; a < pivots; ++a) {
      result[a] = dot(product[a], v);
    }
    return result;
  };
  std::vector<double> first(pivots);
  std::vector<double> second(pivots);
  for (std::size_t p = 0; p < pivots; ++p) {
    first[p] = 1.0 + 0.5 * static_cast<double>(p);
    second[p] = (p % 2 == 0 ? 1.0 : -1.0) + 0.25 * static_cast<double>(p);
  }
  normalise(first);
  for (int round = 0; round < kPowerIterations; ++round) {
    first = multiply(first);
    normalise(first);
  }
  for (int round = 0; round < kPowerIterations; ++round) {
    second = multiply(second);
    const double along = dot(second, first);
    for (std::size_t p = 0; p < pivots; ++p) {
      second[p] -= along * first[p];
    }
    normalise(second);
  }
  std::vector<Point> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    points[i] = {dot(centred[i], first), dot(centred[i], second)};
  }
  return points;
}

// ---------------------------------------------------------------------------------------------
// The force-directed pass: Fruchterman and Reingold's, from the Boost Graph Library.

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

// The layout's plane. The pass takes its spring length from the plane's area shared out among
// the nodes, as a power; the area given here is the spring length squared times the node count,
// a power of two squared, so that root comes out exact on every platform.
class SpringPlane : public boost::rectangle_topology<> {
 public:
  SpringPlane(double halfSide, double springLength, std::size_t nodes)
      : boost::rectangle_topology<>(-halfSide, -halfSide, halfSide, halfSide),
        area_(springLength * springLength * static_cast<double>(nodes)) {}
  double volume(point_difference_type) const { return area_; }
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

 private:
  double area_;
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

// One connected part, its nodes numbered 0 up, laid out around the origin.
std::vector<Point> layOutPart(const Adjacency& adjacency, double springLength) {
  const std::size_t n = adjacency.size();
  if (n == 1) {
    return {Point{}};
  }
  std::vector<Point> points = pivotScaling(adjacency);
  // A small fixed scatter, so that a part that scales onto a line (a path, a star's spokes)
  // still has room to unfold in two dimensions.
  for (std::size_t i = 0; i < n; ++i) {
    points[i].x += 0.01 * static_cast<double>(static_cast<int>(i * 7 % 11) - 5);
    points[i].y += 0.01 * static_cast<double>(static_cast<int>(i * 5 % 13) - 6);
  }
  // Scaled so that the average edge has the spring's length.
  double total = 0.0;
  std::size_t edges = 0;
  for (std::size_t u = 0; u < n; ++u) {
    for (const int v : adjacency[u]) {
      total += std::sqrt(squaredDistance(points[u], points[static_cast<std::size_t>(v)]));
      ++edges;
    }
  }
  const double mean = edges == 0 ? 0.0 : total / static_cast<double>(edges);
  if (mean > 0.0) {
    for (Point& point : points) {
      point.x *= springLength / mean;
      point.y *= springLength / mean;
    }
  }
  settleByForces(adjacency, points, springLength);
  return points;
}

// ---------------------------------------------------------------------------------------------
// The connected parts side by side in rows, the largest first.

void packParts(const std::vector<std::vector<int>>& parts,
               const std::vector<std::vector<Point>>& laid, std::vector<Point>& points,
               double gap) {
  struct Box {
    double left, top, width, height;
  };
  std::vector<Box> boxes;
  double area = 0.0;
  double widest = 0.0;
  for (const std::vector<Point>& part : laid) {
    Box box{part[0].x, part[0].y, 0.0, 0.0};
    double right = part[0].x;
    double bottom = part[0].y;
    for (const Point& p : part) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
    box.width = right - box.left + gap;
    box.height = bottom - box.top + gap;
    area += box.width * box.height;
    widest = std::max(widest, box.width);
    boxes.push_back(box);
  }
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&parts](std::size_t a, std::size_t b) {
    return parts[a].size() > parts[b].size();
  });
  // Rows a little wider than a square of the whole would be, and never narrower than the
  // widest part.
  const double rowWidth = std::max(widest, 1.3 * std::sqrt(area));
  double x = 0.0;
  double y = 0.0;
  double rowHeight = 0.0;
  for (const std::size_t k : order) {
    const Box& box = boxes[k];
    if (x > 0.0 && x + box.width > rowWidth) {
      x = 0.0;
      y += rowHeight;
      rowHeight = 0.0;
    }
    for (std::size_t i = 0; i < parts[k].size(); ++i) {
      points[static_cast<std::size_t>(parts[k][i])] = {laid[k][i].x - box.left + x,
                                                       laid[k][i].y - box.top + y};
    }
    x += box.width;
    rowHeight = std::max(rowHeight, box.height);
  }
}

// ---------------------------------------------------------------------------------------------
// A grid of square cells over the plane, each holding the items that touch it.

class CellIndex {
 public:
  explicit CellIndex(double cell) : cell_(cell) {}

  std::int64_t column(double x) const { return static_cast<std::int64_t>(std::floor(x / cell_)); }

  template <typename Visit>
  void forCells(double left, double top, double right, double bottom, Visit visit) const {
    for (std::int64_t cy = column(top); cy <= column(bottom); ++cy) {
      for (std::int64_t cx = column(left); cx <= column(right); ++cx) {
        visit(key(cx, cy));
      }
    }
  }

  void insert(int item, double left, double top, double right, double bottom) {
    forCells(left, top, right, bottom, [&](std::int64_t k) { cells_[k].push_back(item); });
  }

  void erase(int item, double left, double top, double right, double bottom) {
    forCells(left, top, right, bottom, [&](std::int64_t k) {
      std::vector<int>& members = cells_[k];
      members.erase(std::find(members.begin(), members.end(), item));
    });
  }

  const std::vector<int>* members(std::int64_t k) const {
    const auto found = cells_.find(k);
    return found == cells_.end() ? nullptr : &found->second;
  }

 private:
  static std::int64_t key(std::int64_t cx, std::int64_t cy) {
    return (cy + (std::int64_t{1} << 30)) * (std::int64_t{1} << 31) +
           (cx + (std::int64_t{1} << 30));
  }

  double cell_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

// ---------------------------------------------------------------------------------------------
// Markers pushed apart until no two are closer than the marker distance.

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
                       double ux = 1.0;
                       double uy = 0.0;
                       if (d > 0.0) {
                         ux = (b.x - a.x) / d;
                         uy = (b.y - a.y) / d;
                       }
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

void separate(std::vector<Point>& points, double distance) {
  for (;;) {
    for (int round = 0; round < kSeparationRounds && separateOnce(points, distance); ++round) {
    }
    if (closestPair(points, distance) >= distance) {
      return;
    }
    // Still crowded: the whole picture is spread out and pushed again.
    for (Point& p : points) {
      p.x *= 1.5;
      p.y *= 1.5;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Nodes moved, one at a time, to nearby places where fewer of their lines cross others or pass
// under markers and fewer lines pass under them.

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
      indexEdge(static_cast<int>(e), true);
    }
    for (std::size_t v = 0; v < points.size(); ++v) {
      nodeIndex_.insert(static_cast<int>(v), points[v].x, points[v].y, points[v].x, points[v].y);
    }
  }

  // Returns whether a node moved.
  bool sweep() {
    bool moved = false;
    const double step = spacing_.markerDistance;
    const double diagonal = std::sqrt(0.5);
    const std::array<Point, 8> directions = {Point{1.0, 0.0},  Point{diagonal, diagonal},
                                             Point{0.0, 1.0},  Point{-diagonal, diagonal},
                                             Point{-1.0, 0.0}, Point{-diagonal, -diagonal},
                                             Point{0.0, -1.0}, Point{diagonal, -diagonal}};
    const std::array<double, 4> reaches = {0.3 * step, 0.7 * step, 1.2 * step, 2.0 * step};
    for (std::size_t v = 0; v < points_.size(); ++v) {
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
          if (!roomAt(node, place)) {
            continue;
          }
          const std::int64_t c = cost(node, place, best);
          if (c < best) {
            best = c;
            bestPlace = place;
          }
        }
      }
      if (bestPlace.x != from.x || bestPlace.y != from.y) {
        moveNode(node, bestPlace);
        moved = true;
      }
    }
    return moved;
  }

 private:
  static constexpr std::int64_t kUnderMarkerWeight = 3;
  // Crossings are looked for only while the graph is small enough for it to be quick: in a
  // dense graph every line crosses many, and moving a node by a marker's width seldom helps.
  static constexpr std::size_t kCrossingCountLimit = 2000;

  const Point& at(int node) const { return points_[static_cast<std::size_t>(node)]; }

  void indexEdge(int e, bool add) {
    const auto [u, v] = graph_.edges[static_cast<std::size_t>(e)];
    const Point& a = at(u);
    const Point& b = at(v);
    const double r = spacing_.markerRadius;
    const double left = std::min(a.x, b.x) - r;
    const double top = std::min(a.y, b.y) - r;
    const double right = std::max(a.x, b.x) + r;
    const double bottom = std::max(a.y, b.y) + r;
    if (add) {
      edgeIndex_.insert(e, left, top, right, bottom);
    } else {
      edgeIndex_.erase(e, left, top, right, bottom);
    }
  }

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
    const auto done = [&faults, bound] { return faults >= bound; };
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
        if (const std::vector<int>* members = nodeIndex_.members(k)) {
          for (const int w : *members) {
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
        if (a != node && b != node && a != far && b != far &&
            segmentsCross(place, end, at(a), at(b))) {
          ++faults;
        }
      });
    }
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
    ++stamp_;
    edgeIndex_.forCells(left, top, right, bottom, [&](std::int64_t k) {
      if (done()) {
        return;
      }
      if (const std::vector<int>* members = edgeIndex_.members(k)) {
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
};

constexpr int kUntangleSweeps = 2;

}  // namespace

std::vector<MapPoint> layOutMap(const MapGraph& graph, const MapSpacing& spacing) {
  const std::size_t n = static_cast<std::size_t>(graph.nodeCount);
  if (n == 0) {
    return {};
  }
  Adjacency adjacency(n);
  for (const auto& [u, v] : graph.edges) {
    adjacency[static_cast<std::size_t>(u)].push_back(v);
    adjacency[static_cast<std::size_t>(v)].push_back(u);
  }
  // The connected parts, each numbered from 0 in ascending node order.
  std::vector<int> partOf(n, -1);
  std::vector<std::vector<int>> parts;
  for (std::size_t start = 0; start < n; ++start) {
    if (partOf[start] >= 0) {
      continue;
    }
    const int part = static_cast<int>(parts.size());
    std::vector<int> members{static_cast<int>(start)};
    partOf[start] = part;
    for (std::size_t head = 0; head < members.size(); ++head) {
      for (const int next : adjacency[static_cast<std::size_t>(members[head])]) {
        if (partOf[static_cast<std::size_t>(next)] < 0) {
          partOf[static_cast<std::size_t>(next)] = part;
          members.push_back(next);
        }
      }
    }
    std::sort(members.begin(), members.end());
    parts.push_back(std::move(members));
  }
  std::vector<std::vector<Point>> laid;
  std::vector<int> local(n, 0);
  for (const std::vector<int>& members : parts) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      local[static_cast<std::size_t>(members[i])] = static_cast<int>(i);
    }
    Adjacency partAdjacency(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (const int next : adjacency[static_cast<std::size_t>(members[i])]) {
        partAdjacency[i].push_back(local[static_cast<std::size_t>(next)]);
      }
    }
    laid.push_back(layOutPart(partAdjacency, spacing.springLength));
  }
  std::vector<Point> points(n);
  packParts(parts, laid, points, 1.5 * spacing.markerDistance);

  // Two whole units beyond the marker distance, so that rounding to whole units keeps it.
  const double clearance = spacing.markerDistance + 2.0;
  separate(points, clearance);
  Untangler untangler(graph, points, spacing);
  for (int sweep = 0; sweep < kUntangleSweeps && untangler.sweep(); ++sweep) {
  }

  double left = points[0].x;
  double top = points[0].y;
  for (const Point& p : points) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
  }
  std::vector<MapPoint> placed(n);
  for (std::size_t i = 0; i < n; ++i) {
    placed[i] = {std::llround(points[i].x - left), std::llround(points[i].y - top)};
  }
  return placed;
}

LayoutQuality measureLayout(const MapGraph& graph, const std::vector<MapPoint>& points,
                            double markerRadius) {
  const auto point = [&points](int node) {
    const MapPoint& p = points[static_cast<std::size_t>(node)];
    return Point{static_cast<double>(p.x), static_cast<double>(p.y)};
  };
  LayoutQuality quality;
  const std::size_t edges = graph.edges.size();
  for (std::size_t e = 0; e < edges; ++e) {
    const auto [a, b] = graph.edges[e];
    for (std::size_t f = e + 1; f < edges; ++f) {
      const auto [c, d] = graph.edges[f];
      if (a != c && a != d && b != c && b != d &&
          segmentsCross(point(a), point(b), point(c), point(d))) {
        ++quality.crossings;
      }
    }
    for (int w = 0; w < graph.nodeCount; ++w) {
      if (w != a && w != b &&
          squaredDistanceToSegment(point(w), point(a), point(b)) < markerRadius * markerRadius) {
        ++quality.edgesUnderMarkers;
      }
    }
  }
  double closest2 = std::numeric_limits<double>::infinity();
  for (int u = 0; u < graph.nodeCount; ++u) {
    for (int v = u + 1; v < graph.nodeCount; ++v) {
      closest2 = std::min(closest2, squaredDistance(point(u), point(v)));
    }
  }
  quality.closestMarkers = std::sqrt(closest2);
  return quality;
}

}  // namespace orrel
