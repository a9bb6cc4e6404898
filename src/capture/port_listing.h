// The second answer of the computer's interrogation: each sector's port, with its regenerated
// stocks, where the trader may see it.
#pragma once

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"
#include "gamedata/trader_search.h"

namespace orrel {

void writePortListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const RecordTable& portTable, const SectorBitmap& travelledSectors,
                      const TraderMatch& trader);

}  // namespace orrel
