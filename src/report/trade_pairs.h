// The trade pairs a trader runs between: two reported ports in sectors joined by warps both
// ways, where each port sells a product that the other buys, the two products different.
//
// A pair's volume is what can change hands in one round trip at today's stocks: for each
// product that one port sells and the other buys, the smaller of the two ports' amounts of it
// (an amount below 0 counting as 0), summed over both directions. The pairs are ranked by
// volume, largest first, pairs of equal volume by their first and then their second sector.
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
  int volume = 0;
  int rank = 0;  // 1 for the largest volume
};

// The units of a product (0 to 2) that can go from `seller` to `buyer` at today's stocks: the
// smaller of the two stocks, an amount below 0 counting as 0.
int tradedUnits(const PortReport& seller, const PortReport& buyer, int product);

// Every pair, ascending by first and then second sector, with its volume and rank, from the
// warps and ports the interrogation shows.
std::vector<TradePair> tradePairs(const std::vector<TravelledSector>& travelledSectors,
                                  const std::vector<PortReport>& ports);

}  // namespace orrel
