#include "capture/deployment_scans.h"

#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "stats/real6.h"

namespace orrel {

namespace {

// The mode column of a listed sector, with the toll of toll fighters that have one.
void writeFighterMode(CaptureLine& line, const FighterDeployment& deployment) {
  switch (deployment.mode) {
    case FighterMode::defensive:
      line.text("Defensive   ");
      return;
    case FighterMode::offensive:
      line.text("Offensive   ");
      return;
    case FighterMode::toll: {
      line.text("Charge Toll ");
      if (deployment.toll) {
        line.groupedReal(*deployment.toll, 10);
      }
      return;
    }
    default:
      return;  // a mode the game does not know: the line ends after the owner
  }
}

// Hands each sector that holds some of the trader's or its corporation's fighters or mines (the
// count word at countField, the owner word at ownerField) to listSector, in sector order, and
// returns the sum of their counts.
template <typename ListSector>
std::int32_t listOwnedSectors(const RecordTable& sectorTable, const TraderMatch& trader,
                              std::size_t countField, std::size_t ownerField,
                              ListSector listSector) {
  std::int32_t total = 0;
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* sector = sectorTable.slot(j);
    const std::int16_t count = loadWord(sector + countField);
    const OwnerClass owner = ownerClass(loadWord(sector + ownerField), trader);
    if (count == 0 || owner == OwnerClass::none) {
      continue;
    }
    // At most 1000 words of 16 bits: the sum stays far inside 32 bits.
    total += count;
    listSector(j, sector, count, owner);
  }
  return total;
}

}  // namespace

FighterScan scanFighters(const RecordTable& sectorTable, const TraderMatch& trader) {
  FighterScan scan;
  scan.fighterTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::fighters, SectorRecord::fighterOwner,
      [&scan](int j, const std::uint8_t* sector, std::int16_t fighters, OwnerClass owner) {
        FighterDeployment deployment{
            j, fighters, owner, loadWord(sector + SectorRecord::fighterMode), {}};
        // Only a toll that has brought something in is shown and counted; the total adds the
        // tolls as they are and is rounded once, on its own line. Other modes' tolls are never
        // looked at.
        if (deployment.mode == FighterMode::toll) {
          const double toll = decodeReal6(sector + SectorRecord::tollCredits);
          if (toll > 0.0) {
            deployment.toll = toll;
            scan.tollTotal += toll;
          }
        }
        scan.sectors.push_back(deployment);
      });
  return scan;
}

MineScan scanMines(const RecordTable& sectorTable, const TraderMatch& trader) {
  MineScan scan;
  scan.mineTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::mines, SectorRecord::mineOwner,
      [&scan](int j, const std::uint8_t* /*sector*/, std::int16_t mines, OwnerClass owner) {
        scan.sectors.push_back({j, mines, owner});
      });
  return scan;
}

void writeFighterScan(CaptureChannel& capture, const RecordTable& sectorTable,
                      const TraderMatch& trader) {
  const FighterScan scan = scanFighters(sectorTable, trader);
  capture.writeCaptureLine("Command [TL=00:00:57] (?=Help)? G\n\n");
  capture.writeCaptureLine("                 Deployed  Fighter  Scan\n\n");
  capture.writeCaptureLine(" Sector    Fighters    Personal/Corp    Mode        Tolls\n");
  capture.writeCaptureLine("===========================================================\n");
  for (const FighterDeployment& deployment : scan.sectors) {
    CaptureLine& line = capture.startPiece();
    line.text("  ").decimal(deployment.sector, 4).text("  ").grouped(deployment.fighters, 10);
    line.text("       ");
    line.text(deployment.owner == OwnerClass::personal ? "Personal    " : "  Corp      ");
    writeFighterMode(line, deployment);
    line.lineEnd();
    capture.writeCaptureLine();
  }
  if (scan.fighterTotal == 0) {
    capture.writeCaptureLine("No fighters deployed\n\n");
    return;
  }
  capture.startPiece()
      .text("  ")
      .grouped(scan.fighterTotal, 16)
      .text(" Total ")
      .groupedReal(scan.tollTotal, 34)
      .text(" Total\n\n");
  capture.writeCaptureLine();
}

void writeMineScan(CaptureChannel& capture, const RecordTable& sectorTable,
                   const TraderMatch& trader) {
  const MineScan scan = scanMines(sectorTable, trader);
  capture.writeCaptureLine("Command [TL=00:00:51] (?=Help)? K\n\n");
  capture.writeCaptureLine("       Deployed  Mine  Scan\n\n");
  capture.writeCaptureLine(" Sector      Mines     Personal/Corp\n");
  capture.writeCaptureLine("====================================\n");
  for (const MineDeployment& deployment : scan.sectors) {
    // The mine count is shown without separators, unlike the fighter count.
    capture.startPiece()
        .text("  ")
        .decimal(deployment.sector, 4)
        .text("  ")
        .decimal(deployment.mines, 10)
        .text("      ")
        .text(deployment.owner == OwnerClass::personal ? " Personal" : "Corporate")
        .lineEnd();
    capture.writeCaptureLine();
  }
  if (scan.mineTotal == 0) {
    capture.writeCaptureLine("No mines deployed\n\n");
    return;
  }
  capture.startPiece().text("  ").grouped(scan.mineTotal, 16).text(" Total\n\n");
  capture.writeCaptureLine();
}

}  // namespace orrel
