// The ship computer's session: the avoided sectors, the warps of every travelled sector, a
// report on each port the trader may see, and the final unanswered prompt.
#pragma once

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/side_files.h"
#include "gamedata/trader_search.h"

namespace orrel {

void writeComputerListings(CaptureChannel& capture, const RecordTable& sectorTable,
                           const RecordTable& portTable, const TraderBitmaps& bitmaps,
                           const TraderMatch& trader);

}  // namespace orrel
