// The connected parts of the map side by side in rows, the largest first.
#pragma once

#include <vector>

#include "map/layout_geometry.h"

namespace orrel::layout {

// parts[k] lists the nodes of part k (ascending) and laid[k] their points, in the same order;
// every node's point goes into `points`, each part's box `gap` apart from the next.
void packParts(const std::vector<std::vector<int>>& parts,
               const std::vector<std::vector<Point>>& laid, std::vector<Point>& points, double gap);

}  // namespace orrel::layout
