#include "capture/warp_listing.h"

#include "gamedata/coding.h"

namespace orrel {

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* sector = sectorTable.slot(j);
    CaptureLine& line = capture.startPiece().decimal(j, 4);
    if (sectorMarked(travelledSectors, j) && loadWord(sector + SectorRecord::warps) != 0) {
      for (int w = 0; w < SectorRecord::warpCount; ++w) {
        const std::int16_t warp = loadWord(sector + wordAt(SectorRecord::warps, w));
        if (warp == 0) {
          break;
        }
        line.decimal(warp, 5);
      }
    } else {
      line.decimal(0, 5);
    }
    line.lineEnd();
    capture.writeCaptureLine();
  }
}

}  // namespace orrel
