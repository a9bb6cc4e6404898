#include "capture/computer_listings.h"

#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel {

namespace {

// Whether the sector's fighters, if any, leave its port open to the trader's view.
bool unguardedFor(const std::uint8_t* sector, const TraderMatch& trader) {
  const std::int16_t fighters = loadWord(sector + SectorRecord::fighters);
  const std::int16_t owner = loadWord(sector + SectorRecord::fighterOwner);
  return fighters == 0 || owner == 0 || owner == trader.playerNumber ||
         (trader.corpNumber != 0 && owner == corpOwnerCode(trader.corpNumber));
}

// The port record that sector j reports on, or nullptr when it shows " 0": no port, not
// travelled, a port number that names no slot, a closed port, or somebody else's fighters.
const std::uint8_t* listedPort(int j, const std::uint8_t* sector, const RecordTable& portTable,
                               const TraderBitmaps& bitmaps, const TraderMatch& trader) {
  const std::int16_t portNumber = loadWord(sector + SectorRecord::portNumber);
  if (portNumber == 0 || !sectorMarked(bitmaps.travelledSectors, j)) {
    return nullptr;
  }
  if (portNumber < 1 || portNumber > kPortCount) {
    return nullptr;
  }
  const std::uint8_t* port = portTable.slot(portNumber);
  if (loadWord(port + PortRecord::classCode) <= 0 || !unguardedFor(sector, trader)) {
    return nullptr;
  }
  return port;
}

// How full a product's stock is, in whole percent, truncated toward zero and kept to 16 bits
// as the game shows it. A product without capacity shows 0.
std::int16_t percentFull(std::int16_t stock, std::int16_t capacityTens) {
  if (capacityTens == 0) {
    return 0;
  }
  // |10 * stock| is at most 327680, so neither the product nor the quotient can overflow.
  const std::int32_t quotient =
      10 * static_cast<std::int32_t>(stock) / static_cast<std::int32_t>(capacityTens);
  return wrap16(quotient);
}

void writePortReport(CaptureLine& line, const std::uint8_t* port) {
  for (int product = 0; product < PortRecord::productCount; ++product) {
    const std::size_t at = 2 * static_cast<std::size_t>(product);
    const std::int16_t stock = loadWord(port + PortRecord::stock + at);
    const std::int16_t capacityTens = loadWord(port + PortRecord::capacityTens + at);
    line.text(loadWord(port + PortRecord::tradeSign + at) < 0 ? " -" : "  ")
        .decimal(stock, 5)
        .text(" ")
        .decimal(percentFull(stock, capacityTens), 3)
        .text("%");
  }
}

}  // namespace

void writeComputerListings(CaptureChannel& capture, const RecordTable& sectorTable,
                           const RecordTable& portTable, const TraderBitmaps& bitmaps,
                           const TraderMatch& trader) {
  capture.writeCaptureLine("Command [TL=00:00:47] (?=Help)? C\n");
  capture.writeCaptureLine("<Computer>\n\n");
  capture.writeCaptureLine("<Computer activated>\n\n");

  // X: the avoided sectors run on in one line, 8 columns each, one write per sector.
  capture.writeCaptureLine("Computer command (?=Help) ? X\n");
  capture.writeCaptureLine("<List Avoided Sectors>\n\n");
  bool anyAvoided = false;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(bitmaps.avoidedSectors, j)) {
      capture.startPiece().decimal(j, 8);
      capture.writeCaptureLine();
      anyAvoided = true;
    }
  }
  capture.writeCaptureLine(anyAvoided ? "\n\n" : "\nNo Sectors are currently being avoided.\n\n");

  // The interrogation: the warps of every sector, shown only where the trader has been.
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* sector = sectorTable.slot(j);
    CaptureLine& line = capture.startPiece().decimal(j, 4);
    if (sectorMarked(bitmaps.travelledSectors, j) && loadWord(sector + SectorRecord::warps) != 0) {
      for (int w = 0; w < SectorRecord::warpCount; ++w) {
        const std::int16_t warp =
            loadWord(sector + SectorRecord::warps + 2 * static_cast<std::size_t>(w));
        if (warp == 0) {
          break;
        }
        line.decimal(warp, 5);
      }
    } else {
      line.decimal(0, 5);
    }
    line.lineEnd();
    capture.writeCaptureLine();
  }

  // Then the ports the trader may see, with their regenerated stocks.
  capture.writeCaptureLine("\n: \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* port = listedPort(j, sectorTable.slot(j), portTable, bitmaps, trader);
    CaptureLine& line = capture.startPiece().decimal(j, 4);
    if (port != nullptr) {
      writePortReport(line, port);
    } else {
      line.text(" 0");
    }
    line.lineEnd();
    capture.writeCaptureLine();
  }
  capture.writeCaptureLine("\n: ENDINTERROG\n\n\n\n");

  capture.writeCaptureLine("Computer command (?=Help) ? Q\n\n");
  capture.writeCaptureLine("<Computer deactivated>\n\n");
  capture.writeCaptureLine("Command [TL=00:00:07] (?=Help)? ");
}

}  // namespace orrel
