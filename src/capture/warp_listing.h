// The first answer of the computer's interrogation: the warps of every sector, shown only where
// the trader has been.
#pragma once

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"

namespace orrel {

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors);

}  // namespace orrel
