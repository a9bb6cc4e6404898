#include "capture/computer_listings.h"

#include "capture/avoided_sectors_listing.h"
#include "capture/port_listing.h"
#include "capture/warp_listing.h"

namespace orrel {

void writeComputerListings(CaptureChannel& capture, const RecordTable& sectorTable,
                           const RecordTable& portTable, const TraderBitmaps& bitmaps,
                           const TraderMatch& trader) {
  capture.writeCaptureLine("Command [TL=00:00:47] (?=Help)? C\n");
  capture.writeCaptureLine("<Computer>\n\n");
  capture.writeCaptureLine("<Computer activated>\n\n");

  writeAvoidedSectorsListing(capture, bitmaps.avoidedSectors);
  writeWarpListing(capture, sectorTable, bitmaps.travelledSectors);
  writePortListing(capture, sectorTable, portTable, bitmaps.travelledSectors, trader);
  capture.writeCaptureLine("\n: ENDINTERROG\n\n\n\n");

  capture.writeCaptureLine("Computer command (?=Help) ? Q\n\n");
  capture.writeCaptureLine("<Computer deactivated>\n\n");
}

}  // namespace orrel
