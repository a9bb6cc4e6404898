/*
 * Writes the listing of avoided sectors to the capture: the prompt and heading, then the numbers
 * gathered from the bitmap, then a closing that depends on whether there were any.
 */
#include "capture/avoided_sectors_listing.h"

namespace orrel {

std::vector<int> avoidedSectorList(const SectorBitmap& avoidedSectors) {
  std::vector<int> sectors;
  // Sectors are numbered from 1, so kSectorCount itself is included.
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(avoidedSectors, j)) {
      sectors.push_back(j);
    }
  }
  return sectors;
}

void writeAvoidedSectorsListing(CaptureChannel& capture, const SectorBitmap& avoidedSectors) {
  capture.writeCaptureLine("Computer command (?=Help) ? X\n");
  capture.writeCaptureLine("<List Avoided Sectors>\n\n");
  // The sectors run on in one line, 8 columns each, one write per sector.
  const std::vector<int> avoided = avoidedSectorList(avoidedSectors);
  for (const int j : avoided) {
    capture.startPiece().decimal(j, 8);
    capture.writeCaptureLine();
  }
  // The numbers end without a line end, so the first "\n" closes their line.
  capture.writeCaptureLine(avoided.empty() ? "\nNo Sectors are currently being avoided.\n\n"
                                           : "\n\n");
}

}  // namespace orrel
