#include "report/trade_pairs.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace orrel {

namespace {

bool isSectorNumber(int sector) { return sector >= 1 && sector <= kSectorCount; }

bool warpsTo(const TravelledSector& from, int to) {
  const std::span<const std::int16_t> warps = from.shownWarps();
  return std::find(warps.begin(), warps.end(), to) != warps.end();
}

// The products that `seller` sells and `buyer` buys.
std::vector<int> soldTo(const PortReport& seller, const PortReport& buyer) {
  std::vector<int> products;
  for (std::size_t k = 0; k < seller.products.size(); ++k) {
    if (!seller.products[k].buying && buyer.products[k].buying) {
      products.push_back(static_cast<int>(k));
    }
  }
  return products;
}

// The units of the products in `sold` that can go from `seller` to `buyer` at today's stocks.
int volumeSold(const std::vector<int>& sold, const PortReport& seller, const PortReport& buyer) {
  int volume = 0;
  for (const int product : sold) {
    volume += tradedUnits(seller, buyer, product);
  }
  return volume;
}

// Ranks the pairs (held in ascending sector order) by volume, largest first; a stable sort
// keeps the sector order among equal volumes.
void rankPairs(std::vector<TradePair>& pairs) {
  std::vector<TradePair*> ranked;
  ranked.reserve(pairs.size());
  for (TradePair& pair : pairs) {
    ranked.push_back(&pair);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const TradePair* a, const TradePair* b) { return a->volume > b->volume; });
  for (std::size_t k = 0; k < ranked.size(); ++k) {
    ranked[k]->rank = static_cast<int>(k) + 1;
  }
}

}  // namespace

int tradedUnits(const PortReport& seller, const PortReport& buyer, int product) {
  const auto k = static_cast<std::size_t>(product);
  return std::max(0, static_cast<int>(std::min(seller.products[k].stock, buyer.products[k].stock)));
}

std::vector<TradePair> tradePairs(const std::vector<TravelledSector>& travelledSectors,
                                  const std::vector<PortReport>& ports) {
  // Each sector's entry by its number (a later entry for the same sector wins), so that every
  // look-up is one index.
  std::vector<const TravelledSector*> travelled(kSectorCount + 1, nullptr);
  for (const TravelledSector& sector : travelledSectors) {
    if (isSectorNumber(sector.sector)) {
      travelled[static_cast<std::size_t>(sector.sector)] = &sector;
    }
  }
  std::vector<const PortReport*> reported(kSectorCount + 1, nullptr);
  for (const PortReport& port : ports) {
    if (isSectorNumber(port.sector)) {
      reported[static_cast<std::size_t>(port.sector)] = &port;
    }
  }
  std::vector<TradePair> pairs;
  for (int first = 1; first <= kSectorCount; ++first) {
    const PortReport* const firstPort = reported[static_cast<std::size_t>(first)];
    const TravelledSector* const from = travelled[static_cast<std::size_t>(first)];
    if (firstPort == nullptr || from == nullptr) {
      continue;
    }
    // Each warp once: a sector may list the same far end twice.
    const std::span<const std::int16_t> shown = from->shownWarps();
    std::vector<int> ends(shown.begin(), shown.end());
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (const int second : ends) {
      if (second <= first || !isSectorNumber(second)) {
        continue;
      }
      const PortReport* const secondPort = reported[static_cast<std::size_t>(second)];
      const TravelledSector* const back = travelled[static_cast<std::size_t>(second)];
      if (secondPort == nullptr || back == nullptr || !warpsTo(*back, first)) {
        continue;
      }
      TradePair pair{first, second, soldTo(*firstPort, *secondPort),
                     soldTo(*secondPort, *firstPort)};
      // A product going one way and one coming back are always two different products: a
      // port either buys or sells each of them.
      if (!pair.firstSells.empty() && !pair.secondSells.empty()) {
        pair.volume = volumeSold(pair.firstSells, *firstPort, *secondPort) +
                      volumeSold(pair.secondSells, *secondPort, *firstPort);
        pairs.push_back(std::move(pair));
      }
    }
  }
  rankPairs(pairs);
  return pairs;
}

}  // namespace orrel
