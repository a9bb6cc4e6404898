// The sectors of the trader's two bitmaps as the computer lists them: the sectors set to be
// avoided, and every travelled sector with its warps and its port.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/record_table.h"
#include "gamedata/records.h"

namespace orrel {

// The sectors on the avoid list, in ascending order.
std::vector<int> avoidedSectorList(const SectorBitmap& avoidedSectors);

struct TravelledSector {
  std::int16_t sector = 0;  // 1 to 1000, in two bytes to keep the lists small
  // The sector's warps up to the first 0 (at most six), as the interrogation shows them: the
  // first warpCount entries.
  std::array<std::int16_t, SectorRecord::warpCount> warps{};
  std::int16_t warpCount = 0;
  std::int16_t port = 0;  // the port slot the sector names; 0 = none

  std::span<const std::int16_t> shownWarps() const {
    return {warps.data(), static_cast<std::size_t>(warpCount)};
  }
};

// Every travelled sector, ascending, with the warps shown for it and its port.
std::vector<TravelledSector> travelledSectorList(const RecordTable& sectorTable,
                                                 const SectorBitmap& travelledSectors);

}  // namespace orrel
