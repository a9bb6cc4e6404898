/*
 * Checks which ports are listed and how each product's fullness and trade come out, on sector and
 * port tables built in memory. A test writes the records with putPort, marks the sector with
 * travel, then reads the outcome through at, which hands the fixture's shared tables, trader and
 * clock to listedPort. A sector that is not travelled gives no report, so a test that expects one
 * needs both calls, in either order.
 */
#include "report/port_reports.h"

#include <gtest/gtest.h>

#include "fixture/record_writer.h"

namespace orrel {
namespace {

// The listing's rules as data, so that every output that shows ports sees them, not only the
// capture's text: which ports are listed, how full each product is, and which it buys.
class PortReportsTest : public ::testing::Test {
 protected:
  // Each inner array holds a product's stock, its capacity in tens and its trade sign, in product
  // order.
  void putPort(int sector, std::int16_t portNumber, std::int16_t classCode,
               std::initializer_list<std::array<std::int16_t, 3>> products) {
    fixture::writeSlot(sectors, sector).word(SectorRecord::portNumber, portNumber);
    // The sector keeps the number even when it names no slot, which is what the case of port 401
    // tests; the port table ends at slot 400, so no port record is written for it.
    if (portNumber < 1 || portNumber > kPortCount) {
      return;
    }
    fixture::RecordWriter record = fixture::writeSlot(ports, portNumber);
    record.word(PortRecord::classCode, classCode);
    int i = 0;
    for (const auto& [stock, capacityTens, tradeSign] : products) {
      record.word(wordAt(PortRecord::stock, i), stock)
          .word(wordAt(PortRecord::capacityTens, i), capacityTens)
          .word(wordAt(PortRecord::tradeSign, i), tradeSign);
      ++i;
    }
  }
  void travel(int sector) {
    // One bit a sector, lowest bit first, counted from sector 1: sector 40 is bit 7 of byte 4.
    travelled[static_cast<std::size_t>((sector - 1) / 8)] |=
        static_cast<std::uint8_t>(1u << ((sector - 1) % 8));
  }
  std::optional<PortReport> at(int sector) const {
    return listedPort(sector, sectors, ports, travelled, trader, clock);
  }

  RecordTable sectors{kSectorCount + 1};
  RecordTable ports{kPortCount + 1};
  SectorBitmap travelled{};
  TraderMatch trader{5, 1};  // corporation 1 owns with -11
  GameClock clock;           // day 0, minute 0: the moment of the records' last update
};

TEST_F(PortReportsTest, AListedPortNeedsATravelledSectorAnOpenPortAndNoStrangersFighters) {
  const struct {
    const char* what;
    std::int16_t portNumber;
    std::int16_t classCode;
    std::int16_t fighters;
    std::int16_t fighterOwner;
    bool travelled;
    bool listed;
  } cases[] = {
      {"open and unguarded", 9, 3, 0, 0, true, true},
      {"never travelled", 9, 3, 0, 0, false, false},
      {"closed (class 0)", 9, 0, 0, 0, true, false},
      {"another trader's fighters", 9, 3, 10, 7, true, false},
      {"the corporation's fighters", 9, 3, 10, -11, true, true},
      {"another corporation's fighters", 9, 3, 10, -12, true, false},
      {"port number 401", 401, 3, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so each starts from new tables and a cleared bitmap; otherwise
    // the travelled bit of the first case would still be set in the second.
    sectors = RecordTable(kSectorCount + 1);
    ports = RecordTable(kPortCount + 1);
    travelled = {};
    putPort(40, c.portNumber, c.classCode, {{150, 30, 1}, {150, 30, 1}, {150, 30, 1}});
    fixture::writeSlot(sectors, 40)
        .word(SectorRecord::fighters, c.fighters)
        .word(SectorRecord::fighterOwner, c.fighterOwner);
    if (c.travelled) {
      travel(40);
    }
    EXPECT_EQ(at(40).has_value(), c.listed) << c.what;
    // The whole listing must agree with the single look-up: sector 40 is the only one that can
    // appear.
    const std::vector<PortReport> listed = listedPorts(sectors, ports, travelled, trader, clock);
    EXPECT_EQ(listed.size(), c.listed ? 1u : 0u) << c.what;
  }
}

TEST_F(PortReportsTest, PercentFullTruncatesInSixteenBitsAndOnlyANegativeSignBuys) {
  travel(20);
  // The clock stands at the last update, so the stocks stay as written. Fullness is stock * 10 /
  // capacityTens: 9990 / 100 gives 99, and 1000 / -3 gives -333, both cut toward zero. The sign 0
  // marks a product the port sells.
  putPort(20, 20, 2, {{999, 100, -1}, {32767, 1, 0}, {100, -3, -32768}});
  const std::optional<PortReport> report = at(20);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->sector, 20);
  EXPECT_EQ(report->port, 20);
  const std::int16_t stocks[] = {999, 32767, 100};
  const std::int16_t percents[] = {99, -10, -333};  // 327670 keeps only its low 16 bits
  const bool buying[] = {true, false, true};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(report->products[k].stock, stocks[k]) << k;
    EXPECT_EQ(report->products[k].percentFull, percents[k]) << k;
    EXPECT_EQ(report->products[k].buying, buying[k]) << k;
  }
}

}  // namespace
}  // namespace orrel
