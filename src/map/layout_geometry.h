// The plane the map's layout works in: points, the few measures the stages share, and the one
// spatial index they look things up in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orrel::layout {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// Each node's neighbours, the nodes numbered 0 up.
using Adjacency = std::vector<std::vector<int>>;

inline double squaredDistance(const Point& a, const Point& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The squared distance from p to the segment from a to b.
inline double squaredDistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0.0;
  if (length2 > 0.0) {
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
  }
  const Point closest{a.x + t * dx, a.y + t * dy};
  return squaredDistance(p, closest);
}

inline double orientation(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the two segments cross at a point inside both.
inline bool segmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double abc = orientation(a, b, c);
  const double abd = orientation(a, b, d);
  const double cda = orientation(c, d, a);
  const double cdb = orientation(c, d, b);
  return ((abc > 0.0 && abd < 0.0) || (abc < 0.0 && abd > 0.0)) &&
         ((cda > 0.0 && cdb < 0.0) || (cda < 0.0 && cdb > 0.0));
}

// A grid of square cells over the plane, each holding the items that touch it.
class CellIndex {
 public:
  explicit CellIndex(double cell) : cell_(cell) {}

  std::int64_t column(double x) const { return static_cast<std::int64_t>(std::floor(x / cell_)); }

  template <typename Visit>
  void forCells(double left, double top, double right, double bottom, Visit visit) const {
    for (std::int64_t cy = column(top); cy <= column(bottom); ++cy) {
      for (std::int64_t cx = column(left); cx <= column(right); ++cx) {
        visit(key(cx, cy));
      }
    }
  }

  // How many cells the box covers.
  std::int64_t cellCount(double left, double top, double right, double bottom) const {
    return (column(bottom) - column(top) + 1) * (column(right) - column(left) + 1);
  }

  void insert(int item, double left, double top, double right, double bottom) {
    forCells(left, top, right, bottom, [&](std::int64_t k) { cells_[k].push_back(item); });
  }

  void erase(int item, double left, double top, double right, double bottom) {
    forCells(left, top, right, bottom, [&](std::int64_t k) {
      std::vector<int>& members = cells_[k];
      members.erase(std::find(members.begin(), members.end(), item));
    });
  }

  const std::vector<int>* members(std::int64_t k) const {
    const auto found = cells_.find(k);
    return found == cells_.end() ? nullptr : &found->second;
  }

  // The items of the cell in column cx, row cy, in the order they came (nullptr for none).
  const std::vector<int>* membersAt(std::int64_t cx, std::int64_t cy) const {
    return members(key(cx, cy));
  }

  struct Cell {
    std::int64_t column;
    std::int64_t row;
  };
  // The cells that hold an item, row by row from the top, each row from the left.
  std::vector<Cell> occupiedCells() const {
    std::vector<std::int64_t> keys;
    keys.reserve(cells_.size());
    for (const auto& [k, members] : cells_) {
      if (!members.empty()) {
        keys.push_back(k);
      }
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Cell> cells(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      cells[i] = {keys[i] % kRowStride - kOffset, keys[i] / kRowStride - kOffset};
    }
    return cells;
  }

 private:
  // Cells from -2^30 to 2^30 - 1 each way, numbered row by row: keys in row order.
  static constexpr std::int64_t kOffset = std::int64_t{1} << 30;
  static constexpr std::int64_t kRowStride = std::int64_t{1} << 31;

  static std::int64_t key(std::int64_t cx, std::int64_t cy) {
    return (cy + kOffset) * kRowStride + (cx + kOffset);
  }

  double cell_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

}  // namespace orrel::layout
