#include "capture/deployment_scans.h"

#include <algorithm>
#include <string_view>

namespace orrel {

namespace {

// The room the start of a fighter line may need (up to its mode), and a whole mine line.
constexpr std::size_t kFighterLineRoom =
    2 + capture_field::decimalRoom(4) + 2 + capture_field::groupedRoom(10) + 7 + 12;
constexpr std::size_t kMineLineRoom =
    2 + capture_field::decimalRoom(4) + 2 + capture_field::decimalRoom(10) + 6 + 9 + 2;

// The mode column of a listed sector, with the toll of toll fighters that have one; nothing for
// a mode the game does not know (the line ends after the owner).
void writeFighterMode(CapturePiece& piece, const FighterDeployment& deployment) {
  if (!deployment.mode) {
    return;
  }
  // The mode's name in a column of twelve.
  constexpr std::string_view kModeColumn = "            ";
  const std::string_view name = modeName(*deployment.mode);
  char* at = piece.room(name.size() + kModeColumn.size());
  at = capture_field::text(at, name);
  piece.commit(
      capture_field::text(at, kModeColumn.substr(std::min(name.size(), kModeColumn.size()))));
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
      char* at = piece.room(kFighterLineRoom);
      at = capture_field::text(at, "  ");
      at = capture_field::decimal(at, deployment.sector, 4);
      at = capture_field::text(at, "  ");
      at = capture_field::grouped(at, deployment.fighters, 10);
      at = capture_field::text(at, "       ");
      at = capture_field::text(
          at, deployment.owner == OwnerClass::personal ? "Personal    " : "  Corp      ");
      piece.commit(at);
      writeFighterMode(piece, deployment);
      piece.lineEnd();
    });
  }
  if (!hasTotalLine(scan)) {
    capture.writeLiteral("No fighters deployed\n\n");
    return;
  }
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
      char* at = piece.room(kMineLineRoom);
      at = capture_field::text(at, "  ");
      at = capture_field::decimal(at, deployment.sector, 4);
      at = capture_field::text(at, "  ");
      at = capture_field::decimal(at, deployment.mines, 10);
      at = capture_field::text(at, "      ");
      at = capture_field::text(
          at, deployment.owner == OwnerClass::personal ? " Personal" : "Corporate");
      piece.commit(capture_field::lineEnd(at));
    });
  }
  if (scan.mineTotal == 0) {
    capture.writeLiteral("No mines deployed\n\n");
    return;
  }
  capture.write([&scan](CapturePiece& piece) {
    piece.text("  ").grouped(scan.mineTotal, 16).text(" Total\n\n");
  });
}

}  // namespace orrel
