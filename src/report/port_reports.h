// The ports the computer's interrogation reports on: each travelled sector's port, with its
// stocks brought up to the run's moment, where the trader may see it, and the state its record
// stores (the stocks of its last update, its capacities and the time of that update).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_fields.h"
#include "gamedata/game_clock.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"
#include "gamedata/trader_search.h"

namespace orrel {

struct ProductReport {
  std::int16_t stock = 0;  // brought up to the run's moment
  std::int16_t percentFull = 0;
  bool buying = false;            // the port buys the product (shown with a "-")
  std::int16_t storedStock = 0;   // as the record holds it: the stock of the last update
  std::int16_t capacityTens = 0;  // the full stock divided by ten, as the record holds it
};

// A product's trade as the export names it: "buying" or "selling".
constexpr std::string_view tradeKey(bool buying) { return buying ? "buying" : "selling"; }

struct PortReport {
  std::int16_t sector = 0;  // 1 to 1000, in two bytes to keep the lists small
  std::int16_t port = 0;
  std::array<ProductReport, PortRecord::productCount> products{};
  // When the record's stocks were last updated: a game day and a minute of that day.
  std::int16_t lastUpdateDay = 0;
  std::int16_t lastUpdateMinute = 0;
};

// How a port's line shows its products, wherever it is shown (the computer's port listing, the
// drawing's sector text, the answer to --ports-near), in the products' order.

// The port's trade, a letter a product: "B" where the port buys it, "S" where it sells it.
std::string tradeLetters(const PortReport& port);

// A product as the port listing shows it: the mark " -" of a product the port buys (two blanks
// for one it sells), the stock right-aligned in five columns, a blank, how full it is
// right-aligned in three, then "%".
inline constexpr auto listedProduct = [](const ProductReport& product) {
  using text_field::Decimal;
  using text_field::Text;
  return text_field::fields(Text{product.buying ? " -" : "  "}, Decimal{product.stock, 5},
                            Text{" "}, Decimal{product.percentFull, 3}, Text{"%"});
};

// The port slot that a sector record names: 0 when it has none or names no slot (outside 1 to
// 400).
std::int16_t portSlot(const std::uint8_t* sector);

// The report on sector j's port at the clock's moment, or nothing when the listing shows " 0"
// for it: no port, not travelled, a closed port, or somebody else's fighters.
std::optional<PortReport> listedPort(int j, const RecordTable& sectorTable,
                                     const RecordTable& portTable,
                                     const SectorBitmap& travelledSectors,
                                     const TraderMatch& trader, const GameClock& clock);

// Every port the listing reports on, in ascending sector order.
std::vector<PortReport> listedPorts(const RecordTable& sectorTable, const RecordTable& portTable,
                                    const SectorBitmap& travelledSectors, const TraderMatch& trader,
                                    const GameClock& clock);

}  // namespace orrel
