// The ship computer's session: the avoided sectors, the warps of every travelled sector, a
// report on each port the trader may see, and the final unanswered prompt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"
#include "gamedata/side_files.h"
#include "gamedata/trader_search.h"

namespace orrel {

struct TravelledSector {
  int sector = 0;
  std::vector<std::int16_t> warps;  // as the interrogation shows them, up to the first 0
  std::int16_t port = 0;            // the port slot the sector names; 0 = none
};

struct ProductReport {
  std::int16_t stock = 0;  // after regeneration
  std::int16_t percentFull = 0;
  bool buying = false;  // the port buys the product (shown with a "-")
};

struct PortReport {
  int sector = 0;
  std::int16_t port = 0;
  std::array<ProductReport, PortRecord::productCount> products{};
};

// The sectors on the avoided list, in ascending order.
std::vector<int> avoidedSectors(const TraderBitmaps& bitmaps);

// The port slot that a sector names: 0 when it has none or names no slot (outside 1 to 400).
std::int16_t portSlot(const std::uint8_t* sector);

// The warps the interrogation shows for a sector: none unless it is travelled.
std::vector<std::int16_t> shownWarps(const std::uint8_t* sector, bool travelled);

// Every travelled sector with the warps shown for it and its port.
std::vector<TravelledSector> travelledSectors(const RecordTable& sectorTable,
                                              const TraderBitmaps& bitmaps);

// The report on sector j's port, or nothing when the port dump shows " 0" for it: no port, not
// travelled, a closed port, or somebody else's fighters.
std::optional<PortReport> listedPort(int j, const RecordTable& sectorTable,
                                     const RecordTable& portTable, const TraderBitmaps& bitmaps,
                                     const TraderMatch& trader);

// Every port the dump reports on, in ascending sector order.
std::vector<PortReport> listedPorts(const RecordTable& sectorTable, const RecordTable& portTable,
                                    const TraderBitmaps& bitmaps, const TraderMatch& trader);

void writeComputerListings(CaptureChannel& capture, const RecordTable& sectorTable,
                           const RecordTable& portTable, const TraderBitmaps& bitmaps,
                           const TraderMatch& trader);

}  // namespace orrel
