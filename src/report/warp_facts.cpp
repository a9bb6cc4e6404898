/*
 * Works out a report's warp facts on first request and keeps them in the report's own room, which
 * copying and assignment leave empty.
 */
#include "report/warp_facts.h"

#include <memory>

namespace orrel {

WarpFactsRoom::WarpFactsRoom() noexcept = default;

// Nothing is taken over: the source's graph points into the source report.
WarpFactsRoom::WarpFactsRoom(const WarpFactsRoom&) noexcept {}

WarpFactsRoom& WarpFactsRoom::operator=(const WarpFactsRoom&) noexcept {
  // The report it belongs to has just been given other sectors.
  facts_.reset();
  return *this;
}

WarpFactsRoom::~WarpFactsRoom() = default;

const WarpFacts& warpFacts(const RunReport& report) {
  std::unique_ptr<const WarpFacts>& facts = report.warpFactsRoom.facts_;
  if (!facts) {
    auto made = std::make_unique<WarpFacts>();
    made->space = knownSpace(report.travelledSectors, report.avoidedSectors);
    made->tradePairs = tradePairs(report.travelledSectors, report.ports);
    // Last, because the graph points into the finished trade pairs.
    made->graph = sectorGraph(report, made->space, made->tradePairs);
    facts = std::move(made);
  }
  return *facts;
}

}  // namespace orrel
