/*
 * Turns raw sector records into the warps the trader may see, either as a list of travelled
 * sectors or as lines of the capture. Both paths call shownWarps(), so they agree on where a
 * sector's warps end. The bitmap decides which sectors show any.
 */
#include "capture/warp_listing.h"

#include "capture/port_listing.h"
#include "gamedata/coding.h"

namespace orrel {

ShownWarps shownWarps(const std::uint8_t* sector, bool travelled) {
  ShownWarps shown;
  if (!travelled) {
    return shown;
  }
  for (int w = 0; w < SectorRecord::warpCount; ++w) {
    const std::int16_t warp = loadWord(sector + wordAt(SectorRecord::warps, w));
    if (warp == 0) {
      // Slots after the first 0 are not read: 5, 9, 0, 7 shows 5 and 9.
      break;
    }
    shown.warps[static_cast<std::size_t>(shown.count++)] = warp;
  }
  return shown;
}

std::vector<TravelledSector> travelledSectorList(const RecordTable& sectorTable,
                                                 const SectorBitmap& travelledSectors) {
  std::vector<TravelledSector> sectors;
  // Sector numbers begin at 1, so the last one is included.
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(travelledSectors, j)) {
      const std::uint8_t* sector = sectorTable.slot(j);
      const ShownWarps shown = shownWarps(sector, true);
      sectors.push_back(
          {j, std::vector<std::int16_t>(shown.warps.begin(), shown.warps.begin() + shown.count),
           portSlot(sector)});
    }
  }
  return sectors;
}

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const ShownWarps shown = shownWarps(sectorTable.slot(j), sectorMarked(travelledSectors, j));
    CaptureLine& line = capture.startPiece().decimal(j, 4);
    // A lone 0 stands for no warps, whether the sector is untravelled or its first slot is 0.
    if (shown.count == 0) {
      line.decimal(0, 5);
    }
    for (int w = 0; w < shown.count; ++w) {
      line.decimal(shown.warps[static_cast<std::size_t>(w)], 5);
    }
    line.lineEnd();
    capture.writeCaptureLine();
  }
}

}  // namespace orrel
