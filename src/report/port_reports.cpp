#include "report/port_reports.h"

#include <array>
#include <cstring>

#include "gamedata/coding.h"
#include "report/sector_list.h"
#include "stats/port_regeneration.h"

namespace orrel {

namespace {

// Whether the sector's fighters, if any, leave its port open to the trader's view.
bool unguardedFor(const std::uint8_t* sector, const TraderMatch& trader) {
  const std::int16_t fighters = loadWord(sector + SectorRecord::fighters);
  const std::int16_t owner = loadWord(sector + SectorRecord::fighterOwner);
  return fighters == 0 || owner == 0 || ownerClass(owner, trader) != OwnerClass::none;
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

}  // namespace

std::int16_t portSlot(const std::uint8_t* sector) {
  const std::int16_t portNumber = loadWord(sector + SectorRecord::portNumber);
  return portNumber >= 1 && portNumber <= kPortCount ? portNumber : std::int16_t{0};
}

std::optional<PortReport> listedPort(int j, const RecordTable& sectorTable,
                                     const RecordTable& portTable,
                                     const SectorBitmap& travelledSectors,
                                     const TraderMatch& trader, const GameClock& clock) {
  const std::uint8_t* sector = sectorTable.slot(j);
  const std::int16_t slot = portSlot(sector);
  if (slot == 0 || !sectorMarked(travelledSectors, j)) {
    return std::nullopt;
  }
  const std::uint8_t* stored = portTable.slot(slot);
  if (loadWord(stored + PortRecord::classCode) <= 0 || !unguardedFor(sector, trader)) {
    return std::nullopt;
  }
  // The table keeps the record as stored; the stocks shown are brought up to the moment in a
  // copy of it.
  std::array<std::uint8_t, PortRecord::size> now;
  std::memcpy(now.data(), stored, now.size());
  regeneratePort(now.data(), clock.dayNumber, clock.minuteOfDay);
  PortReport report;
  report.sector = static_cast<std::int16_t>(j);
  report.port = slot;
  for (int product = 0; product < PortRecord::productCount; ++product) {
    const std::size_t stockAt = wordAt(PortRecord::stock, product);
    const std::int16_t stock = loadWord(now.data() + stockAt);
    const std::int16_t capacityTens = loadWord(stored + wordAt(PortRecord::capacityTens, product));
    report.products[static_cast<std::size_t>(product)] = {
        stock, percentFull(stock, capacityTens),
        loadWord(stored + wordAt(PortRecord::tradeSign, product)) < 0, loadWord(stored + stockAt),
        capacityTens};
  }
  report.lastUpdateDay = loadWord(stored + PortRecord::lastUpdateDay);
  report.lastUpdateMinute = loadWord(stored + PortRecord::lastUpdateMinute);
  return report;
}

std::vector<PortReport> listedPorts(const RecordTable& sectorTable, const RecordTable& portTable,
                                    const SectorBitmap& travelledSectors, const TraderMatch& trader,
                                    const GameClock& clock) {
  std::vector<PortReport> ports = sectorList<PortReport>();
  for (int j = 1; j <= kSectorCount; ++j) {
    if (const std::optional<PortReport> report =
            listedPort(j, sectorTable, portTable, travelledSectors, trader, clock)) {
      ports.push_back(*report);
    }
  }
  return ports;
}

std::string tradeLetters(const PortReport& port) {
  std::string letters;
  for (const ProductReport& product : port.products) {
    letters += product.buying ? 'B' : 'S';
  }
  return letters;
}

}  // namespace orrel
