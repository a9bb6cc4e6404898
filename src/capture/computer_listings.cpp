#include "capture/computer_listings.h"

#include <vector>

#include "gamedata/records.h"

namespace orrel {

namespace {

using text_field::Decimal;
using text_field::LineEnd;
using text_field::Text;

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
      if (listed && next->warpCount > 0) {
        piece.line(Decimal{j, 4},
                   text_field::each(next->shownWarps(),
                                    [](std::int16_t warp) {
                                      return Decimal{warp, 5};
                                    }),
                   LineEnd{});
      } else {
        piece.line(Decimal{j, 4}, Decimal{0, 5}, LineEnd{});
      }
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
      if (listed) {
        piece.line(Decimal{j, 4}, text_field::each(next->products, listedProduct), LineEnd{});
      } else {
        piece.line(Decimal{j, 4}, Text{" 0"}, LineEnd{});
      }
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
