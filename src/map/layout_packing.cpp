/*
 * Packs the parts in shelves: each part is measured by the box around its points, the boxes are
 * taken by falling node count, and each is shifted to the end of the current row or the start of a
 * new one. Parts are shifted whole, so the shape within a part stays as it was laid.
 */
#include "map/layout_packing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace orrel::layout {

void packParts(const std::vector<std::vector<int>>& parts,
               const std::vector<std::vector<Point>>& laid, std::vector<Point>& points,
               double gap) {
  struct Box {
    double left, top, width, height;
  };
  std::vector<Box> boxes;
  double area = 0.0;
  double widest = 0.0;
  for (const std::vector<Point>& part : laid) {
    // A part needs at least one point, since the first one starts its box.
    Box box{part[0].x, part[0].y, 0.0, 0.0};
    double right = part[0].x;
    double bottom = part[0].y;
    for (const Point& p : part) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
    // The gap goes on the right and the bottom only, so boxes set edge to edge still keep it
    // between their points.
    box.width = right - box.left + gap;
    box.height = bottom - box.top + gap;
    area += box.width * box.height;
    widest = std::max(widest, box.width);
    boxes.push_back(box);
  }
  std::vector<std::size_t> order(parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&parts](std::size_t a, std::size_t b) {
    return parts[a].size() > parts[b].size();
  });
  // Rows a little wider than a square of the whole would be, and never narrower than the
  // widest part.
  const double rowWidth = std::max(widest, 1.3 * std::sqrt(area));
  // Four boxes of 100 by 100 have an area of 40000, so rowWidth is 1.3 * 200 = 260 and each row
  // takes two.
  double x = 0.0;
  double y = 0.0;
  double rowHeight = 0.0;
  for (const std::size_t k : order) {
    const Box& box = boxes[k];
    if (x > 0.0 && x + box.width > rowWidth) {
      x = 0.0;
      y += rowHeight;
      rowHeight = 0.0;
    }
    for (std::size_t i = 0; i < parts[k].size(); ++i) {
      points[static_cast<std::size_t>(parts[k][i])] = {laid[k][i].x - box.left + x,
                                                       laid[k][i].y - box.top + y};
    }
    x += box.width;
    rowHeight = std::max(rowHeight, box.height);
  }
}

}  // namespace orrel::layout
