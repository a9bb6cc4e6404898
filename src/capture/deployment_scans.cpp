/*
 * Writes the fighter and mine scans as fixed-width tables. Each starts with its command and
 * headings, then forms one piece per deployment in the order of the scan, and ends with either a
 * total line or a sentence saying there is nothing deployed. The column widths in the row and
 * total code depend on each other.
 */
#include "capture/deployment_scans.h"

#include <algorithm>
#include <string_view>

namespace orrel {

namespace {

using text_field::Decimal;
using text_field::Grouped;
using text_field::LineEnd;
using text_field::Text;

// The mode column of a listed sector, with the toll of toll fighters that have one; nothing for
// a mode the game does not know (the line ends after the owner).
void writeFighterMode(CapturePiece& piece, const FighterDeployment& deployment) {
  // Leaving before any padding is written lets the caller's line end follow the owner column
  // directly.
  if (!deployment.mode) {
    return;
  }
  // The mode's name in a column of twelve.
  constexpr std::string_view kModeColumn = "            ";
  const std::string_view name = wordsOf(*deployment.mode);
  // A four-letter name gets eight spaces after it. The min keeps the start within the column,
  // because substr throws when it lies past the end, so a name over twelve letters simply gets no
  // padding.
  piece.line(Text{name}, Text{kModeColumn.substr(std::min(name.size(), kModeColumn.size()))});
  if (*deployment.mode == DeployedMode::toll && deployment.toll) {
    piece.groupedReal(*deployment.toll, 10);
  }
}

}  // namespace

void writeFighterScan(CaptureChannel& capture, const FighterScan& scan) {
  capture.writeLiteral("Command [TL=00:00:57] (?=Help)? G\n\n");
  capture.writeLiteral("                 Deployed  Fighter  Scan\n\n");
  capture.writeLiteral(" Sector    Fighters    Personal/Corp    Mode        Tolls\n");
  capture.writeLiteral("===========================================================\n");
  for (const FighterDeployment& deployment : scan.sectors) {
    capture.write([&deployment](CapturePiece& piece) {
      piece.line(Text{"  "}, Decimal{deployment.sector, 4}, Text{"  "},
                 Grouped{deployment.fighters, 10}, Text{"       "},
                 Text{deployment.owner == OwnerClass::personal ? "Personal    " : "  Corp      "});
      writeFighterMode(piece, deployment);
      // Ends the line here, since writeFighterMode may have added nothing.
      piece.lineEnd();
    });
  }
  if (!hasTotalLine(scan)) {
    capture.writeLiteral("No fighters deployed\n\n");
    return;
  }
  // The totals line up with the rows: 2 + 16 matches 2 + 4 + 2 + 10 for the fighters, and both
  // kinds of line reach column 59 at the tolls. Changing a row's width means changing the total's
  // too.
  capture.write([&scan](CapturePiece& piece) {
    piece.text("  ")
        .grouped(scan.fighterTotal, 16)
        .text(" Total ")
        .groupedReal(scan.tollTotal, 34)
        .text(" Total\n\n");
  });
}

void writeMineScan(CaptureChannel& capture, const MineScan& scan) {
  capture.writeLiteral("Command [TL=00:00:51] (?=Help)? K\n\n");
  capture.writeLiteral("       Deployed  Mine  Scan\n\n");
  capture.writeLiteral(" Sector      Mines     Personal/Corp\n");
  capture.writeLiteral("====================================\n");
  for (const MineDeployment& deployment : scan.sectors) {
    // The mine count is shown without separators, unlike the fighter count.
    capture.write([&deployment](CapturePiece& piece) {
      piece.line(Text{"  "}, Decimal{deployment.sector, 4}, Text{"  "},
                 Decimal{deployment.mines, 10}, Text{"      "},
                 Text{deployment.owner == OwnerClass::personal ? " Personal" : "Corporate"},
                 LineEnd{});
    });
  }
  // The sum decides, not whether the list has rows.
  if (scan.mineTotal == 0) {
    capture.writeLiteral("No mines deployed\n\n");
    return;
  }
  capture.write([&scan](CapturePiece& piece) {
    piece.text("  ").grouped(scan.mineTotal, 16).text(" Total\n\n");
  });
}

}  // namespace orrel
