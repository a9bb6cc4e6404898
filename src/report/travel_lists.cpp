/*
 * Walks the sector numbers 1 to 1000 against a bitmap and makes an entry for each marked one, so
 * both lists come out ascending and without duplicates. The travelled list also reads the sector's
 * record for its warps and port.
 */
#include "report/travel_lists.h"

#include "gamedata/coding.h"
#include "report/port_reports.h"
#include "report/sector_list.h"

namespace orrel {

std::vector<int> avoidedSectorList(const SectorBitmap& avoidedSectors) {
  std::vector<int> sectors = sectorList<int>();
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(avoidedSectors, j)) {
      sectors.push_back(j);
    }
  }
  return sectors;
}

std::vector<TravelledSector> travelledSectorList(const RecordTable& sectorTable,
                                                 const SectorBitmap& travelledSectors) {
  std::vector<TravelledSector> sectors = sectorList<TravelledSector>();
  for (int j = 1; j <= kSectorCount; ++j) {
    if (!sectorMarked(travelledSectors, j)) {
      continue;
    }
    const std::uint8_t* record = sectorTable.slot(j);
    TravelledSector& travelled = sectors.emplace_back();
    travelled.sector = j;
    for (int w = 0; w < SectorRecord::warpCount; ++w) {
      const std::int16_t warp = loadWord(record + wordAt(SectorRecord::warps, w));
      // The first 0 ends the list even when later words are set: 5, 9, 0, 7 gives two warps.
      if (warp == 0) {
        break;
      }
      travelled.warps[static_cast<std::size_t>(travelled.warpCount++)] = warp;
    }
    travelled.port = portSlot(record);
  }
  return sectors;
}

}  // namespace orrel
