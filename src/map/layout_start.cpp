/*
 * Turns a graph into starting positions using hop counts alone. Breadth-first searches from up to
 * 40 spread-out pivots give a table of distances, node by pivot, which is squared and
 * double-centred. Power iteration on the small pivot-by-pivot product then finds the two
 * directions in which the table varies most, and each node's row projected on them gives its x and
 * y. No step is random, so the same graph gives the same picture.
 */
#include "map/layout_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace orrel::layout {

namespace {

// Breadth-first search, where -1 marks a node not reached yet. The queue is walked by index
// because it grows, and may reallocate, during the walk.
std::vector<int> hopDistances(const Adjacency& adjacency, int source) {
  std::vector<int> distance(adjacency.size(), -1);
  std::vector<int> queue{source};
  distance[static_cast<std::size_t>(source)] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int node = queue[head];
    for (const int next : adjacency[static_cast<std::size_t>(node)]) {
      if (distance[static_cast<std::size_t>(next)] < 0) {
        distance[static_cast<std::size_t>(next)] = distance[static_cast<std::size_t>(node)] + 1;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i] * b[i];
  }
  return sum;
}

// A zero vector is left as it is instead of becoming 0 / 0; a part of one node relies on this and
// lands on the origin.
void normalise(std::vector<double>& v) {
  const double length = std::sqrt(dot(v, v));
  if (length > 0.0) {
    for (double& value : v) {
      value /= length;
    }
  }
}

constexpr std::size_t kPivotCount = 40;
constexpr int kPowerIterations = 300;

}  // namespace

std::vector<Point> pivotScaling(const Adjacency& adjacency) {
  const std::size_t n = adjacency.size();
  const std::size_t pivots = std::min(n, kPivotCount);
  // Each next pivot is the node farthest from the pivots chosen so far.
  std::vector<std::vector<int>> distance;
  std::vector<int> nearest(n, std::numeric_limits<int>::max());
  int next = 0;
  for (std::size_t p = 0; p < pivots; ++p) {
    distance.push_back(hopDistances(adjacency, next));
    for (std::size_t i = 0; i < n; ++i) {
      nearest[i] = std::min(nearest[i], distance.back()[i]);
    }
    // A pivot's own entry is 0, so it is not chosen again while another node is still farther
    // away; ties go to the lowest number.
    next = static_cast<int>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
  }
  // The double-centred squared distances, node by pivot.
  std::vector<std::vector<double>> centred(n, std::vector<double>(pivots));
  std::vector<double> nodeMean(n, 0.0);
  std::vector<double> pivotMean(pivots, 0.0);
  double grandMean = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t p = 0; p < pivots; ++p) {
      // The part must be connected: the -1 of an unreached node would square to 1, the same as a
      // direct neighbour's.
      const double d = distance[p][i];
      centred[i][p] = d * d;
      nodeMean[i] += d * d;
      pivotMean[p] += d * d;
      grandMean += d * d;
    }
  }
  for (double& mean : nodeMean) {
    mean /= static_cast<double>(pivots);
  }
  for (double& mean : pivotMean) {
    mean /= static_cast<double>(n);
  }
  grandMean /= static_cast<double>(n * pivots);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t p = 0; p < pivots; ++p) {
      // Two joined nodes have squared distances 0 and 1 and all means 0.5, which gives 0.25 for a
      // node to itself and -0.25 to the other.
      centred[i][p] = -0.5 * (centred[i][p] - nodeMean[i] - pivotMean[p] + grandMean);
    }
  }
  // The two leading eigenvectors of C'C by power iteration, the second kept orthogonal to the
  // first.
  std::vector<std::vector<double>> product(pivots, std::vector<double>(pivots, 0.0));
  for (std::size_t a = 0; a < pivots; ++a) {
    for (std::size_t b = 0; b < pivots; ++b) {
      double sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        sum += centred[i][a] * centred[i][b];
      }
      product[a][b] = sum;
    }
  }
  const auto multiply = [&product, pivots](const std::vector<double>& v) {
    std::vector<double> result(pivots, 0.0);
    for (std::size_t a = 0; a < pivots; ++a) {
      result[a] = dot(product[a], v);
    }
    return result;
  };
  std::vector<double> first(pivots);
  std::vector<double> second(pivots);
  for (std::size_t p = 0; p < pivots; ++p) {
    // The start values must differ from pivot to pivot: each centred row sums to zero, so the
    // product would wipe out a vector of equal values.
    first[p] = 1.0 + 0.5 * static_cast<double>(p);
    second[p] = (p % 2 == 0 ? 1.0 : -1.0) + 0.25 * static_cast<double>(p);
  }
  normalise(first);
  for (int round = 0; round < kPowerIterations; ++round) {
    first = multiply(first);
    normalise(first);
  }
  for (int round = 0; round < kPowerIterations; ++round) {
    second = multiply(second);
    const double along = dot(second, first);
    for (std::size_t p = 0; p < pivots; ++p) {
      // Taken out again in every round, because rounding lets a trace of the first direction back
      // in and the multiplication would make it grow.
      second[p] -= along * first[p];
    }
    normalise(second);
  }
  std::vector<Point> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    points[i] = {dot(centred[i], first), dot(centred[i], second)};
  }
  return points;
}

}  // namespace orrel::layout
