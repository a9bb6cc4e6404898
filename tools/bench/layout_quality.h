// What the map's layout is measured by, in the map's benchmark and its tests: pairs of edges
// that cross (sharing no end), edges that pass under a node they do not join, and the closest
// two markers.
#pragma once

#include <cstdint>
#include <vector>

#include "map/map_layout.h"

namespace orrel {

struct LayoutQuality {
  std::int64_t crossings = 0;
  std::int64_t edgesUnderMarkers = 0;
  double closestMarkers = 0.0;  // the smallest distance between two node centres
};
LayoutQuality measureLayout(const MapGraph& graph, const std::vector<MapPoint>& points,
                            double markerRadius);

}  // namespace orrel
