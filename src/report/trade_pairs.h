// The trade pairs a trader runs between: two reported ports in sectors joined by warps both
// ways, where each port sells a product that the other buys, the two products different.
#pragma once

#include <vector>

#include "report/port_reports.h"
#include "report/travel_lists.h"

namespace orrel {

struct TradePair {
  int firstSector = 0;  // the lower sector number
  int secondSector = 0;
  std::vector<int>
      firstSells;  // products (0 to 2, stored order) the first sells and the second buys
  std::vector<int> secondSells;  // products the second sells and the first buys
};

// Every pair, ascending by first and then second sector, from the warps and ports the
// interrogation shows.
std::vector<TradePair> tradePairs(const std::vector<TravelledSector>& travelledSectors,
                                  const std::vector<PortReport>& ports);

}  // namespace orrel
