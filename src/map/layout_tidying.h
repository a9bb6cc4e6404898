// The last stages of the map's layout: markers pushed apart until no two are too close, then
// nodes moved, one at a time, to nearby places where fewer of their lines cross others or pass
// under markers and fewer lines pass under them.
#pragma once

#include <vector>

#include "map/layout_geometry.h"
#include "map/map_layout.h"

namespace orrel::layout {

// Pushes the points apart until no two are closer than `distance`, spreading the whole picture
// out when pushing alone does not get there.
void separate(std::vector<Point>& points, double distance);

// A few sweeps over the nodes, each moved where its faults are fewest, never closer to another
// marker than the spacing's marker distance.
void untangle(const MapGraph& graph, std::vector<Point>& points, const MapSpacing& spacing);

}  // namespace orrel::layout
