// The force-directed pass over a connected part (Fruchterman and Reingold's): joined nodes pull
// each other by the square of their distance over the spring length, nodes closer than twice
// the spring length push each other apart by the spring length squared over their distance, and
// each round moves every node by its net force, no farther than a temperature that cools
// evenly to nothing.
#pragma once

#include <vector>

#include "map/layout_geometry.h"

namespace orrel::layout {

// Moves the points (one per node) toward an even spring length between joined nodes. Should
// the pass leave a position that is not a number, the points stay as they were given.
void settleByForces(const Adjacency& adjacency, std::vector<Point>& points, double springLength);

}  // namespace orrel::layout
