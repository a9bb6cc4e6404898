#include "capture/warp_listing.h"

#include <string>

#include "base/text_format.h"
#include "capture/port_listing.h"
#include "gamedata/coding.h"

namespace orrel {

std::vector<std::int16_t> shownWarps(const std::uint8_t* sector, bool travelled) {
  std::vector<std::int16_t> warps;
  if (!travelled) {
    return warps;
  }
  for (int w = 0; w < SectorRecord::warpCount; ++w) {
    const std::int16_t warp = loadWord(sector + wordAt(SectorRecord::warps, w));
    if (warp == 0) {
      break;
    }
    warps.push_back(warp);
  }
  return warps;
}

std::vector<TravelledSector> travelledSectorList(const RecordTable& sectorTable,
                                                 const SectorBitmap& travelledSectors) {
  std::vector<TravelledSector> sectors;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(travelledSectors, j)) {
      const std::uint8_t* sector = sectorTable.slot(j);
      sectors.push_back({j, shownWarps(sector, true), portSlot(sector)});
    }
  }
  return sectors;
}

void writeWarpListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const SectorBitmap& travelledSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::vector<std::int16_t> warps =
        shownWarps(sectorTable.slot(j), sectorMarked(travelledSectors, j));
    std::string line = formatText("%4d", j);
    if (warps.empty()) {
      line += formatText("%5d", 0);
    }
    for (const std::int16_t warp : warps) {
      line += formatText("%5d", static_cast<int>(warp));
    }
    line += "\n";
    capture.writeCaptureLine(line);
  }
}

}  // namespace orrel
