/*
 * Scores a drawn graph by brute force: each edge is tested against the later edges and against the
 * nodes, then the node pairs give the smallest gap.
 */
#include "layout_quality.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "map/layout_geometry.h"

namespace orrel {

using layout::Point;
using layout::segmentsCross;
using layout::squaredDistance;
using layout::squaredDistanceToSegment;

LayoutQuality measureLayout(const MapGraph& graph, const std::vector<MapPoint>& points,
                            double markerRadius) {
  // Node numbers index points directly, so it needs an entry for each node and edge end.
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
      // A repeated edge shares both ends with its twin, so the two never count as crossing.
      if (a != c && a != d && b != c && b != d &&
          segmentsCross(point(a), point(b), point(c), point(d))) {
        ++quality.crossings;
      }
    }
    for (int w = 0; w < graph.nodeCount; ++w) {
      // With radius 5, a centre at squared distance 24 counts, one at 25 does not.
      if (w != a && w != b &&
          squaredDistanceToSegment(point(w), point(a), point(b)) < markerRadius * markerRadius) {
        ++quality.edgesUnderMarkers;
      }
    }
  }
  // With fewer than two nodes this stays infinite, and so does the result.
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
