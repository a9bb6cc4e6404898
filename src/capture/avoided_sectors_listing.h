// The answer to the computer's X: the sectors the trader has set to be avoided.
#pragma once

#include <vector>

#include "capture/capture_channel.h"
#include "gamedata/records.h"

namespace orrel {

// The sectors on the list, in ascending order.
std::vector<int> avoidedSectorList(const SectorBitmap& avoidedSectors);

void writeAvoidedSectorsListing(CaptureChannel& capture, const SectorBitmap& avoidedSectors);

}  // namespace orrel
