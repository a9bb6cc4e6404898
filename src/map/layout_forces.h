// The force-directed pass over a connected part: Fruchterman and Reingold's, from the Boost
// Graph Library (the only stage that includes it), its repulsion limited to nearby pairs.
#pragma once

#include <vector>

#include "map/layout_geometry.h"

namespace orrel::layout {

// Moves the points (one per node) toward an even spring length between joined nodes. Should
// the pass leave a position that is not a number, the points stay as they were given.
void settleByForces(const Adjacency& adjacency, std::vector<Point>& points, double springLength);

}  // namespace orrel::layout
