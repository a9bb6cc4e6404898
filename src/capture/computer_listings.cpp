#include "capture/computer_listings.h"

#include <string>

#include "gamedata/coding.h"
#include "run/text_format.h"

namespace orrel {

namespace {

// Whether the sector's fighters, if any, leave its port open to the trader's view.
bool unguardedFor(const std::uint8_t* sector, const TraderMatch& trader) {
  const std::int16_t fighters = loadWord(sector + SectorRecord::fighters);
  const std::int16_t owner = loadWord(sector + SectorRecord::fighterOwner);
  return fighters == 0 || owner == 0 || owner == trader.playerNumber ||
         (trader.corpNumber != 0 && owner == corpOwnerCode(trader.corpNumber));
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

std::string portReportText(const PortReport& report) {
  std::string text;
  for (const ProductReport& product : report.products) {
    text += product.buying ? " -" : "  ";
    text += formatText("%5d %3d%%", static_cast<int>(product.stock),
                       static_cast<int>(product.percentFull));
  }
  return text;
}

}  // namespace

std::vector<int> avoidedSectors(const TraderBitmaps& bitmaps) {
  std::vector<int> sectors;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(bitmaps.avoidedSectors, j)) {
      sectors.push_back(j);
    }
  }
  return sectors;
}

std::int16_t portSlot(const std::uint8_t* sector) {
  const std::int16_t portNumber = loadWord(sector + SectorRecord::portNumber);
  return portNumber >= 1 && portNumber <= kPortCount ? portNumber : std::int16_t{0};
}

std::vector<std::int16_t> shownWarps(const std::uint8_t* sector, bool travelled) {
  std::vector<std::int16_t> warps;
  if (!travelled) {
    return warps;
  }
  for (int w = 0; w < SectorRecord::warpCount; ++w) {
    const std::int16_t warp =
        loadWord(sector + SectorRecord::warps + 2 * static_cast<std::size_t>(w));
    if (warp == 0) {
      break;
    }
    warps.push_back(warp);
  }
  return warps;
}

std::vector<TravelledSector> travelledSectors(const RecordTable& sectorTable,
                                              const TraderBitmaps& bitmaps) {
  std::vector<TravelledSector> sectors;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (sectorMarked(bitmaps.travelledSectors, j)) {
      const std::uint8_t* sector = sectorTable.slot(j);
      sectors.push_back({j, shownWarps(sector, true), portSlot(sector)});
    }
  }
  return sectors;
}

std::optional<PortReport> listedPort(int j, const RecordTable& sectorTable,
                                     const RecordTable& portTable, const TraderBitmaps& bitmaps,
                                     const TraderMatch& trader) {
  const std::uint8_t* sector = sectorTable.slot(j);
  const std::int16_t slot = portSlot(sector);
  if (slot == 0 || !sectorMarked(bitmaps.travelledSectors, j)) {
    return std::nullopt;
  }
  const std::uint8_t* port = portTable.slot(slot);
  if (loadWord(port + PortRecord::classCode) <= 0 || !unguardedFor(sector, trader)) {
    return std::nullopt;
  }
  PortReport report;
  report.sector = j;
  report.port = slot;
  for (std::size_t k = 0; k < report.products.size(); ++k) {
    const std::int16_t stock = loadWord(port + PortRecord::stock + 2 * k);
    report.products[k] = {stock,
                          percentFull(stock, loadWord(port + PortRecord::capacityTens + 2 * k)),
                          loadWord(port + PortRecord::tradeSign + 2 * k) < 0};
  }
  return report;
}

std::vector<PortReport> listedPorts(const RecordTable& sectorTable, const RecordTable& portTable,
                                    const TraderBitmaps& bitmaps, const TraderMatch& trader) {
  std::vector<PortReport> ports;
  for (int j = 1; j <= kSectorCount; ++j) {
    if (std::optional<PortReport> report = listedPort(j, sectorTable, portTable, bitmaps, trader)) {
      ports.push_back(*report);
    }
  }
  return ports;
}

void writeComputerListings(CaptureChannel& capture, const RecordTable& sectorTable,
                           const RecordTable& portTable, const TraderBitmaps& bitmaps,
                           const TraderMatch& trader) {
  capture.writeCaptureLine("Command [TL=00:00:47] (?=Help)? C\n");
  capture.writeCaptureLine("<Computer>\n\n");
  capture.writeCaptureLine("<Computer activated>\n\n");

  // X: the avoided sectors run on in one line, 8 columns each, one write per sector.
  capture.writeCaptureLine("Computer command (?=Help) ? X\n");
  capture.writeCaptureLine("<List Avoided Sectors>\n\n");
  const std::vector<int> avoided = avoidedSectors(bitmaps);
  for (const int j : avoided) {
    capture.writeCaptureLine(formatText("%8d", j));
  }
  capture.writeCaptureLine(avoided.empty() ? "\nNo Sectors are currently being avoided.\n\n"
                                           : "\n\n");

  // The interrogation: the warps of every sector, shown only where the trader has been.
  capture.writeCaptureLine("Computer command (?=Help) ? : \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::vector<std::int16_t> warps =
        shownWarps(sectorTable.slot(j), sectorMarked(bitmaps.travelledSectors, j));
    std::string line = formatText("%4d", j);
    if (warps.empty()) {
      line += formatText("%5d", 0);
    }
    for (const std::int16_t warp : warps) {
      line += formatText("%5d", static_cast<int>(warp));
    }
    line += "\n";
    capture.writeCaptureLine(line);
  }

  // Then the ports the trader may see, with their regenerated stocks.
  capture.writeCaptureLine("\n: \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::optional<PortReport> report = listedPort(j, sectorTable, portTable, bitmaps, trader);
    std::string line = formatText("%4d", j);
    line += report ? portReportText(*report) : " 0";
    line += "\n";
    capture.writeCaptureLine(line);
  }
  capture.writeCaptureLine("\n: ENDINTERROG\n\n\n\n");

  capture.writeCaptureLine("Computer command (?=Help) ? Q\n\n");
  capture.writeCaptureLine("<Computer deactivated>\n\n");
  capture.writeCaptureLine("Command [TL=00:00:07] (?=Help)? ");
}

}  // namespace orrel
