#include "capture/port_listing.h"

#include "gamedata/coding.h"

namespace orrel {

namespace {

// Whether the sector's fighters, if any, leave its port open to the trader's view.
bool unguardedFor(const std::uint8_t* sector, const TraderMatch& trader) {
  const std::int16_t fighters = loadWord(sector + SectorRecord::fighters);
  const std::int16_t owner = loadWord(sector + SectorRecord::fighterOwner);
  return fighters == 0 || owner == 0 || ownerClass(owner, trader) != OwnerClass::none;
}

// The port record that sector j reports on, or nullptr when it shows " 0": no port, not
// travelled, a port number that names no slot, a closed port, or somebody else's fighters.
const std::uint8_t* listedPort(int j, const std::uint8_t* sector, const RecordTable& portTable,
                               const SectorBitmap& travelledSectors, const TraderMatch& trader) {
  const std::int16_t portNumber = loadWord(sector + SectorRecord::portNumber);
  if (portNumber == 0 || !sectorMarked(travelledSectors, j)) {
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
    const std::int16_t stock = loadWord(port + wordAt(PortRecord::stock, product));
    const std::int16_t capacityTens = loadWord(port + wordAt(PortRecord::capacityTens, product));
    line.text(loadWord(port + wordAt(PortRecord::tradeSign, product)) < 0 ? " -" : "  ")
        .decimal(stock, 5)
        .text(" ")
        .decimal(percentFull(stock, capacityTens), 3)
        .text("%");
  }
}

}  // namespace

void writePortListing(CaptureChannel& capture, const RecordTable& sectorTable,
                      const RecordTable& portTable, const SectorBitmap& travelledSectors,
                      const TraderMatch& trader) {
  capture.writeCaptureLine("\n: \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* port =
        listedPort(j, sectorTable.slot(j), portTable, travelledSectors, trader);
    CaptureLine& line = capture.startPiece().decimal(j, 4);
    if (port != nullptr) {
      writePortReport(line, port);
    } else {
      line.text(" 0");
    }
    line.lineEnd();
    capture.writeCaptureLine();
  }
}

}  // namespace orrel
