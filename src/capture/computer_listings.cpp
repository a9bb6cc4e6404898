#include "capture/computer_listings.h"

#include <vector>

#include "gamedata/records.h"

namespace orrel {

namespace {

// The room a line of the warp listing may need: the sector and at most six warps, each a
// decimal field, and the line end.
constexpr std::size_t kWarpLineRoom =
    (1 + SectorRecord::warpCount) * capture_field::decimalRoom(5) + 2;
// The room a line of the port listing may need: the sector, and per product its mark, stock,
// blank, percentage and "%"; and the line end.
constexpr std::size_t kPortLineRoom =
    capture_field::decimalRoom(4) +
    PortRecord::productCount *
        (2 + capture_field::decimalRoom(5) + 1 + capture_field::decimalRoom(3) + 1) +
    2;

void writeAvoidedSectors(CaptureChannel& capture, const std::vector<int>& avoided) {
  capture.writeLiteral("Computer command (?=Help) ? X\n");
  capture.writeLiteral("<List Avoided Sectors>\n\n");
  // The sectors run on in one line, 8 columns each, one write per sector.
  for (const int j : avoided) {
    capture.write([j](CapturePiece& piece) { piece.decimal(j, 8); });
  }
  capture.writeLiteral(avoided.empty() ? "\nNo Sectors are currently being avoided.\n\n" : "\n\n");
}

// One line per sector, 1 to 1000: a travelled sector's warps up to the first 0, a single 0 for
// every other sector (and for a travelled one whose first warp is 0).
void writeWarps(CaptureChannel& capture, const std::vector<TravelledSector>& travelled) {
  capture.writeLiteral("Computer command (?=Help) ? : \n");
  auto next = travelled.begin();
  for (int j = 1; j <= kSectorCount; ++j) {
    const bool listed = next != travelled.end() && next->sector == j;
    capture.write([&](CapturePiece& piece) {
      // The sector, at most six warps and the line end, with the cursor in a register.
      char* at = piece.room(kWarpLineRoom);
      at = capture_field::decimal(at, j, 4);
      if (listed && next->warpCount > 0) {
        for (const std::int16_t warp : next->shownWarps()) {
          at = capture_field::decimal(at, warp, 5);
        }
      } else {
        at = capture_field::decimal(at, 0, 5);
      }
      piece.commit(capture_field::lineEnd(at));
    });
    if (listed) {
      ++next;
    }
  }
}

// One line per sector, 1 to 1000: the three products of a listed port, " 0" for every other
// sector.
void writePorts(CaptureChannel& capture, const std::vector<PortReport>& ports) {
  capture.writeLiteral("\n: \n");
  auto next = ports.begin();
  for (int j = 1; j <= kSectorCount; ++j) {
    const bool listed = next != ports.end() && next->sector == j;
    capture.write([&](CapturePiece& piece) {
      char* at = piece.room(kPortLineRoom);
      at = capture_field::decimal(at, j, 4);
      if (listed) {
        for (const ProductReport& product : next->products) {
          at = capture_field::text(
              at, product.buying ? ProductColumns::buying : ProductColumns::selling);
          at = capture_field::decimal(at, product.stock, ProductColumns::stock);
          at = capture_field::text(at, " ");
          at = capture_field::decimal(at, product.percentFull, ProductColumns::percentFull);
          at = capture_field::text(at, "%");
        }
      } else {
        at = capture_field::text(at, " 0");
      }
      piece.commit(capture_field::lineEnd(at));
    });
    if (listed) {
      ++next;
    }
  }
}

}  // namespace

void writeComputerListings(CaptureChannel& capture, const RunReport& report) {
  capture.writeLiteral("Command [TL=00:00:47] (?=Help)? C\n");
  capture.writeLiteral("<Computer>\n\n");
  capture.writeLiteral("<Computer activated>\n\n");

  writeAvoidedSectors(capture, report.avoidedSectors);
  writeWarps(capture, report.travelledSectors);
  writePorts(capture, report.ports);
  capture.writeLiteral("\n: ENDINTERROG\n\n\n\n");

  capture.writeLiteral("Computer command (?=Help) ? Q\n\n");
  capture.writeLiteral("<Computer deactivated>\n\n");
}

}  // namespace orrel
