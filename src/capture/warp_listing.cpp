#include "capture/warp_listing.h"

#include <string>

#include "base/text_format.h"
#include "gamedata/coding.h"

namespace orrel {

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* sector = sectorTable.slot(j);
    std::string line = formatText("%4d", j);
    if (sectorMarked(travelledSectors, j) && loadWord(sector + SectorRecord::warps) != 0) {
      for (int w = 0; w < SectorRecord::warpCount; ++w) {
        const std::int16_t warp = loadWord(sector + wordAt(SectorRecord::warps, w));
        if (warp == 0) {
          break;
        }
        line += formatText("%5d", static_cast<int>(warp));
      }
    } else {
      line += formatText("%5d", 0);
    }
    line += "\n";
    capture.writeCaptureLine(line);
  }
}

}  // namespace orrel
