// The first picture of a connected part: classical scaling of graph distances from a few pivot
// nodes (Brandes and Pich), which places the part's large shape (a ring as a ring) so that the
// force-directed pass only has to settle the details.
#pragma once

#include <vector>

#include "map/layout_geometry.h"

namespace orrel::layout {

// One point per node of the connected part, around the origin, in units of graph hops.
std::vector<Point> pivotScaling(const Adjacency& adjacency);

}  // namespace orrel::layout
