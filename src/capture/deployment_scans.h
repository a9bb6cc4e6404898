// The answers to G and K: the sectors holding the trader's or the trader's corporation's
// fighters (with their mode and tolls) and mines, with totals.
#pragma once

#include <cstdint>

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/trader_search.h"

namespace orrel {

void writeFighterScan(CaptureChannel& capture, const RecordTable& sectorTable,
                      const TraderMatch& trader);
void writeMineScan(CaptureChannel& capture, const RecordTable& sectorTable,
                   const TraderMatch& trader);

}  // namespace orrel
