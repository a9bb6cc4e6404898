// The answer to the computer's X: the sectors the trader has set to be avoided.
#pragma once

#include "capture/capture_channel.h"
#include "gamedata/records.h"

namespace orrel {

void writeAvoidedSectorsListing(CaptureChannel& capture, const SectorBitmap& avoidedSectors);

}  // namespace orrel
