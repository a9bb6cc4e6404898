// The first answer of the computer's interrogation: the warps of every sector, shown only where
// the trader has been.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"

namespace orrel {

struct TravelledSector {
  int sector = 0;
  std::vector<std::int16_t> warps;  // as the listing shows them, up to the first 0
  std::int16_t port = 0;            // the port slot the sector names; 0 = none
};

// The warps the listing shows for a sector: its warps up to the first 0 (at most six) when it is
// travelled, none otherwise.
struct ShownWarps {
  std::array<std::int16_t, SectorRecord::warpCount> warps{};
  int count = 0;  // the first `count` of `warps` are shown
};
ShownWarps shownWarps(const std::uint8_t* sector, bool travelled);

// Every travelled sector, ascending, with the warps shown for it and its port.
std::vector<TravelledSector> travelledSectorList(const RecordTable& sectorTable,
                                                 const SectorBitmap& travelledSectors);

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors);

}  // namespace orrel
