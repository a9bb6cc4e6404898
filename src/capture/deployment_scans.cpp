#include "capture/deployment_scans.h"

#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "stats/real6.h"

namespace orrel {

namespace {

// The mode column of a listed sector, with the toll of toll fighters; a shown toll is added to
// tollTotal.
void writeFighterMode(CaptureLine& line, const std::uint8_t* sector, double& tollTotal) {
  switch (loadWord(sector + SectorRecord::fighterMode)) {
    case FighterMode::defensive:
      line.text("Defensive   ");
      return;
    case FighterMode::offensive:
      line.text("Offensive   ");
      return;
    case FighterMode::toll: {
      line.text("Charge Toll ");
      // Only a toll that has brought something in is shown and counted; the total adds the
      // tolls as they are and is rounded once, on its own line.
      const double toll = decodeReal6(sector + SectorRecord::tollCredits);
      if (toll > 0.0) {
        tollTotal += toll;
        line.groupedReal(toll, 10);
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

void writeFighterScan(CaptureChannel& capture, const RecordTable& sectorTable,
                      const TraderMatch& trader) {
  double tollTotal = 0.0;
  capture.writeCaptureLine("Command [TL=00:00:57] (?=Help)? G\n\n");
  capture.writeCaptureLine("                 Deployed  Fighter  Scan\n\n");
  capture.writeCaptureLine(" Sector    Fighters    Personal/Corp    Mode        Tolls\n");
  capture.writeCaptureLine("===========================================================\n");
  const std::int32_t fighterTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::fighters, SectorRecord::fighterOwner,
      [&](int j, const std::uint8_t* sector, std::int16_t fighters, OwnerClass owner) {
        CaptureLine& line = capture.startPiece();
        line.text("  ").decimal(j, 4).text("  ").grouped(fighters, 10).text("       ");
        line.text(owner == OwnerClass::personal ? "Personal    " : "  Corp      ");
        writeFighterMode(line, sector, tollTotal);
        line.lineEnd();
        capture.writeCaptureLine();
      });
  if (fighterTotal == 0) {
    capture.writeCaptureLine("No fighters deployed\n\n");
    return;
  }
  capture.startPiece()
      .text("  ")
      .grouped(fighterTotal, 16)
      .text(" Total ")
      .groupedReal(tollTotal, 34)
      .text(" Total\n\n");
  capture.writeCaptureLine();
}

void writeMineScan(CaptureChannel& capture, const RecordTable& sectorTable,
                   const TraderMatch& trader) {
  capture.writeCaptureLine("Command [TL=00:00:51] (?=Help)? K\n\n");
  capture.writeCaptureLine("       Deployed  Mine  Scan\n\n");
  capture.writeCaptureLine(" Sector      Mines     Personal/Corp\n");
  capture.writeCaptureLine("====================================\n");
  const std::int32_t mineTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::mines, SectorRecord::mineOwner,
      [&](int j, const std::uint8_t* /*sector*/, std::int16_t mines, OwnerClass owner) {
        // The mine count is shown without separators, unlike the fighter count.
        capture.startPiece()
            .text("  ")
            .decimal(j, 4)
            .text("  ")
            .decimal(mines, 10)
            .text("      ")
            .text(owner == OwnerClass::personal ? " Personal" : "Corporate")
            .lineEnd();
        capture.writeCaptureLine();
      });
  if (mineTotal == 0) {
    capture.writeCaptureLine("No mines deployed\n\n");
    return;
  }
  capture.startPiece().text("  ").grouped(mineTotal, 16).text(" Total\n\n");
  capture.writeCaptureLine();
}

}  // namespace orrel
