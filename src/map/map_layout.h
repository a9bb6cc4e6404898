// Where the map puts each sector: a force-directed layout of the warp graph, the same to the last
// bit on every platform, with no two markers closer than a given distance.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace orrel {

struct MapGraph {
  int nodeCount = 0;
  // Each joined pair once, the lower node first, in ascending order.
  std::vector<std::pair<int, int>> edges;
};

struct MapPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  bool operator==(const MapPoint&) const = default;
};

struct MapSpacing {
  double springLength = 64.0;    // the distance the layout aims for between joined nodes
  double markerDistance = 40.0;  // no two node centres closer than this
  double markerRadius = 16.0;    // a line this close to a node's centre passes under it
};

// Whole-unit positions, one per node, all at 0 or more. Only additions, multiplications,
// divisions and square roots move a coordinate, so every platform gives the same result.
std::vector<MapPoint> layOutMap(const MapGraph& graph, const MapSpacing& spacing);

}  // namespace orrel
