#include "map/map_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "map/layout_forces.h"
#include "map/layout_geometry.h"
#include "map/layout_packing.h"
#include "map/layout_start.h"
#include "map/layout_tidying.h"

namespace orrel {

namespace {

using layout::Adjacency;
using layout::Point;

// One connected part, its nodes numbered 0 up, laid out around the origin.
std::vector<Point> layOutPart(const Adjacency& adjacency, double springLength) {
  const std::size_t n = adjacency.size();
  if (n == 1) {
    return {Point{}};
  }
  std::vector<Point> points = layout::pivotScaling(adjacency);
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
      total += std::sqrt(layout::squaredDistance(points[u], points[static_cast<std::size_t>(v)]));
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
  layout::settleByForces(adjacency, points, springLength);
  return points;
}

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
  layout::packParts(parts, laid, points, 1.5 * spacing.markerDistance);

  // Two whole units beyond the marker distance, so that rounding to whole units keeps it.
  const double clearance = spacing.markerDistance + 2.0;
  layout::separate(points, clearance);
  layout::untangle(graph, points, spacing);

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

}  // namespace orrel
