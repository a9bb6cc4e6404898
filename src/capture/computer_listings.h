// The ship computer's session: entering the computer, the avoided sectors, the interrogation
// (warps, then ports) and leaving the computer.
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
