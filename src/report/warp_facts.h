// What the report's warps tell, beyond the warps themselves: the known space (the state of every
// warp, the exploration, the courses), the trade pairs along the warps, and the sector graph the
// map draws. Worked out from the rest of the report the first time an output or a question asks
// for any of it, and kept with the report from then on, whole: every reader sees all of it, made
// once, and a run that writes only the capture never pays for it.
#pragma once

#include <vector>

#include "report/known_space.h"
#include "report/run_report.h"
#include "report/sector_graph.h"
#include "report/trade_pairs.h"

namespace orrel {

struct WarpFacts {
  KnownSpace space;                   // of the travelled and avoided sectors
  std::vector<TradePair> tradePairs;  // from the warps and the listed ports
  SectorGraph graph;                  // points into the report and into tradePairs above
};

// The report's warp facts, worked out on the first call and the same object on every later one.
const WarpFacts& warpFacts(const RunReport& report);

}  // namespace orrel
