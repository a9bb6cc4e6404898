#include "capture/avoided_sectors_listing.h"

namespace orrel {

void writeAvoidedSectorsListing(CaptureChannel& capture, const SectorBitmap& avoidedSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? X\n");
  capture.writeCaptureLine("<List Avoided Sectors>\n\n");
  // The sectors run on in one line, 8 columns each, one write per sector.
  bool anyAvoided = false;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(avoidedSectors, j)) {
      capture.startPiece().decimal(j, 8);
      capture.writeCaptureLine();
      anyAvoided = true;
    }
  }
  capture.writeCaptureLine(anyAvoided ? "\n\n" : "\nNo Sectors are currently being avoided.\n\n");
}

}  // namespace orrel
