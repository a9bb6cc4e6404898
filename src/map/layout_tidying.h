// The last stages of the map's layout: markers pushed apart until no two are too close, then
// nodes moved, one at a time, to nearby places where fewer of their lines cross others or pass
// under markers and fewer lines pass under them.
#pragma once

#include <cstdint>
#include <vector>

#include "map/layout_geometry.h"
#include "map/map_layout.h"

namespace orrel::layout {

// Pushes the points apart until no two are closer than `distance`, spreading the whole picture
// out when pushing alone does not get there.
void separate(std::vector<Point>& points, double distance);

// The untangling's work is bounded, so that any graph is drawn in a bounded time: each cell of
// the spatial indexes visited and each marker or line met there is a unit, and counting stops
// once the units reach this budget, the node then being looked at left where it was (one node
// can take several budgets alone: the hub of a star of 1,000 sectors about seven). The maximal
// game's map takes about 3.3 million, the sample's 0.6 million; a graph of 333 sectors with six
// warps each would take several hundred million unbounded (over a second).
inline constexpr std::int64_t kUntangleWorkBudget = 20'000'000;

// A few sweeps over the nodes, each moved where its faults are fewest, never closer to another
// marker than the spacing's marker distance, until the sweeps are done or the work budget is
// spent. Returns the units of work done.
std::int64_t untangle(const MapGraph& graph, std::vector<Point>& points, const MapSpacing& spacing);

}  // namespace orrel::layout
