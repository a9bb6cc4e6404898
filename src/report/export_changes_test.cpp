#include "report/export_changes.h"

#include <gtest/gtest.h>

#include <array>

#include "export/export_document.h"
#include "gamedata/coding.h"
#include "report/make_run_report.h"
#include "report/warp_facts.h"
#include "stats/port_regeneration.h"

namespace orrel {
namespace {

constexpr std::int64_t kThen = 1704467229;  // day 13153, minute 907
constexpr std::int64_t kDay = 86400;

struct StoredProduct {
  std::int16_t storedStock;
  std::int16_t capacityTens;
  bool buying;
};

// A listed port whose stocks are its stored state brought up to `clock`, as a run reports it.
PortReport portAt(int sector, const std::array<StoredProduct, 3>& products, std::int64_t lastUpdate,
                  const GameClock& clock) {
  const GameClock updated = gameClockAt(lastUpdate);
  PortReport port;
  port.sector = static_cast<std::int16_t>(sector);
  port.port = static_cast<std::int16_t>(sector);
  port.lastUpdateDay = updated.dayNumber;
  port.lastUpdateMinute = updated.minuteOfDay;
  std::array<std::uint8_t, PortRecord::size> record{};
  storeWord(record.data() + PortRecord::lastUpdateDay, updated.dayNumber);
  storeWord(record.data() + PortRecord::lastUpdateMinute, updated.minuteOfDay);
  for (int k = 0; k < 3; ++k) {
    const StoredProduct& product = products[static_cast<std::size_t>(k)];
    storeWord(record.data() + wordAt(PortRecord::stock, k), product.storedStock);
    storeWord(record.data() + wordAt(PortRecord::capacityTens, k), product.capacityTens);
  }
  regeneratePort(record.data(), clock.dayNumber, clock.minuteOfDay);
  for (int k = 0; k < 3; ++k) {
    const StoredProduct& product = products[static_cast<std::size_t>(k)];
    port.products[static_cast<std::size_t>(k)] = {
        loadWord(record.data() + wordAt(PortRecord::stock, k)), 0, product.buying,
        product.storedStock, product.capacityTens};
  }
  return port;
}

// Two trade pairs, 1 and 2, 3 and 4, each pair's ports trading the first two products. The
// first pair's ports are full (500 of 500): its volume stays 1000. The second's hold 495 of
// 1000 and regain 50 a day: 990 on the first day, so it ranks second, 1090 on the next, when
// it ranks first. `firstStock` is what port 1 stores of the first product, last updated at
// `firstUpdate`.
RunReport twoPairsAt(std::int64_t clockSeconds, std::int16_t firstStock = 500,
                     std::int64_t firstUpdate = kThen) {
  RunReport report;
  report.moment.clock = gameClockAt(clockSeconds);
  report.timestamp = "then";
  report.storedName = "Mira";
  report.playerNumber = 7;
  for (const auto& [sector, warp] : {std::pair{1, 2}, {2, 1}, {3, 4}, {4, 3}}) {
    TravelledSector travelled;
    travelled.sector = static_cast<std::int16_t>(sector);
    travelled.warps = {static_cast<std::int16_t>(warp)};
    travelled.warpCount = 1;
    report.travelledSectors.push_back(travelled);
  }
  const GameClock& clock = report.moment.clock;
  report.ports = {
      portAt(1, {{{firstStock, 50, false}, {500, 50, true}, {0, 50, false}}}, firstUpdate, clock),
      portAt(2, {{{500, 50, true}, {500, 50, false}, {0, 50, false}}}, kThen, clock),
      portAt(3, {{{495, 100, false}, {495, 100, true}, {0, 50, false}}}, kThen, clock),
      portAt(4, {{{495, 100, true}, {495, 100, false}, {0, 50, false}}}, kThen, clock),
  };
  return report;
}

EarlierExport exported(const RunReport& report) {
  return parseEarlierExport(exportDocument(report), "daily.json");
}

TEST(ExportChanges, RanksMovedByRegenerationAloneAreNoChange) {
  const RunReport then = twoPairsAt(kThen);
  ASSERT_EQ(warpFacts(then).tradePairs.size(), 2u);
  EXPECT_EQ(warpFacts(then).tradePairs[0].volume, 1000);
  EXPECT_EQ(warpFacts(then).tradePairs[1].volume, 990);
  EXPECT_EQ(warpFacts(then).tradePairs[0].rank, 1);

  const RunReport nextDay = twoPairsAt(kThen + kDay);
  EXPECT_EQ(warpFacts(nextDay).tradePairs[1].volume, 1090);
  EXPECT_EQ(warpFacts(nextDay).tradePairs[1].rank, 1);
  const ExportChanges changes = changesSince(exported(then), nextDay);
  EXPECT_TRUE(changes.pairs.empty());
  EXPECT_TRUE(changes.nothingChanged());
}

// A trade that moves the pairs at the earlier moment's stocks moves them: both ranks change,
// shown as the exports show them.
TEST(ExportChanges, RanksMovedByATradeAreChanges) {
  const RunReport then = twoPairsAt(kThen);
  const RunReport traded = twoPairsAt(kThen + kDay, 100, kThen + kDay);
  const ExportChanges changes = changesSince(exported(then), traded);
  ASSERT_EQ(changes.ports.size(), 1u);
  EXPECT_EQ(changes.ports[0].what, PortChange::What::traded);
  EXPECT_EQ(changes.ports[0].then.products[0].stock, 500);
  EXPECT_EQ(changes.ports[0].now.products[0].stock, 100);
  ASSERT_EQ(changes.pairs.size(), 2u);
  EXPECT_EQ(changes.pairs[0].firstSector, 1);
  EXPECT_EQ(changes.pairs[0].rankThen, std::optional(1));
  EXPECT_EQ(changes.pairs[0].rankNow, std::optional(2));
  EXPECT_EQ(changes.pairs[1].firstSector, 3);
  EXPECT_EQ(changes.pairs[1].rankThen, std::optional(2));
  EXPECT_EQ(changes.pairs[1].rankNow, std::optional(1));

  // A pair whose warp back is lost is gone, and the other moves up into its place.
  RunReport cut = twoPairsAt(kThen);
  cut.travelledSectors[1].warpCount = 0;
  const ExportChanges gone = changesSince(exported(then), cut);
  ASSERT_EQ(gone.pairs.size(), 2u);
  EXPECT_EQ(gone.pairs[0].rankThen, std::optional(1));
  EXPECT_FALSE(gone.pairs[0].rankNow);
  EXPECT_EQ(gone.pairs[1].rankThen, std::optional(2));
  EXPECT_EQ(gone.pairs[1].rankNow, std::optional(1));
}

// A sector that lists the same warp twice knows it once.
TEST(ExportChanges, AWarpListedTwiceIsOneWarp) {
  const RunReport then = twoPairsAt(kThen);
  RunReport now = then;
  now.travelledSectors[0].warps = {2, 5, 5};
  now.travelledSectors[0].warpCount = 3;
  const ExportChanges changes = changesSince(exported(then), now);
  ASSERT_EQ(changes.warps.size(), 1u);
  EXPECT_EQ(changes.warps[0].start, 1);
  EXPECT_EQ(changes.warps[0].end, 5);
  EXPECT_FALSE(changes.warps[0].then);
  EXPECT_EQ(changes.warps[0].now, std::optional(WarpState::returnUnknown));
  EXPECT_EQ(changes.frontier.then, 0);
  EXPECT_EQ(changes.frontier.now, 1);
  EXPECT_TRUE(changes.pairs.empty());
}

}  // namespace
}  // namespace orrel
