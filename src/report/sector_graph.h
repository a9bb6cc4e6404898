// The part of the universe the trader knows, as a graph: every sector the report names once,
// with what the report says of it, and the warps between them, each joined pair once, with what
// is known of the join (whether its way back is known, whether it joins a trade pair). Read
// through warpFacts (report/warp_facts.h), which makes it once for the outputs that draw it.
#pragma once

#include <cstddef>
#include <vector>

#include "report/known_space.h"
#include "report/run_report.h"
#include "report/trade_pairs.h"

namespace orrel {

// One known sector; the pointers lead into the report the graph was made from.
struct KnownSector {
  int number = 0;
  // Travelled: its warps are known. Otherwise the trader knows it only as a warp's far end, or
  // through a deployment, the avoided list or the StarDock.
  const TravelledSector* travelled = nullptr;
  const PortReport* port = nullptr;  // the listed port
  const FighterDeployment* fighters = nullptr;
  const MineDeployment* mines = nullptr;
  bool avoided = false;
  bool stardock = false;
  bool warpEnd = false;  // a travelled sector's warp leads here
};

// A pair of known sectors joined by a known warp in at least one direction (a warp to its own
// sector joins nothing). `from` and `to` index the graph's sectors: a warp whose way back is not
// known (one way, or return unknown) leads from `from` to `to`; a join both ways has the lower
// index as `from`.
struct SectorJoin {
  std::size_t from = 0;
  std::size_t to = 0;
  WarpState state = WarpState::bothWays;
  const TradePair* tradePair = nullptr;  // both ways, between the two ports of the report's pair
};

struct SectorGraph {
  // Every travelled sector, every sector a travelled sector's warp leads to (a warp outside 1 to
  // 1000 names no sector and leads nowhere), and every sector with the trader's fighters or
  // mines, avoided, or holding the StarDock: each once, ascending.
  std::vector<KnownSector> sectors;
  // Each joined pair once, ascending by `from`, then by `to`.
  std::vector<SectorJoin> joins;
};

// The graph of the report's sectors, with the known space and the trade pairs of its warps; it
// points into `report` and `tradePairs`, which must outlive it.
SectorGraph sectorGraph(const RunReport& report, const KnownSpace& space,
                        const std::vector<TradePair>& tradePairs);

}  // namespace orrel
