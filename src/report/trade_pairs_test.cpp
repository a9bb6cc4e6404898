#include "report/trade_pairs.h"

#include <gtest/gtest.h>

#include "support/hand_made_report.h"

namespace orrel {
namespace {

using testkit::listedPort;

// A travelled sector whose port slot has its own number.
TravelledSector travelled(int sector, const std::vector<std::int16_t>& warps) {
  return testkit::travelledSector(sector, warps, static_cast<std::int16_t>(sector));
}

TEST(TradePairs, NeedWarpsBothWaysAndAProductEachWay) {
  const std::vector<TravelledSector> sectors = {
      travelled(1, {2, 3, 4}), travelled(2, {1, 5}), travelled(3, {1}), travelled(4, {6}),
      travelled(5, {2}),       travelled(7, {8, 8}), travelled(8, {7})};
  const std::vector<PortReport> ports = {
      listedPort(1, "BSS"),  // sells the second and third products, buys the first
      listedPort(2, "SBB"),  // the other way round: a pair with 1 (all three products)
      listedPort(3, "BSS"),  // warps both ways with 1, but buys what 1 sells on neither side
      listedPort(4, "SBB"),  // 1 warps here, but not back
      listedPort(5, "SSS"),  // sells only: nothing comes back
      listedPort(7, "SBS"), listedPort(8, "BSB")};
  const std::vector<TradePair> pairs = tradePairs(sectors, ports);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].firstSector, 1);
  EXPECT_EQ(pairs[0].secondSector, 2);
  EXPECT_EQ(pairs[0].firstSells, (std::vector<int>{1, 2}));
  EXPECT_EQ(pairs[0].secondSells, (std::vector<int>{0}));
  // A warp listed twice makes one pair.
  EXPECT_EQ(pairs[1].firstSector, 7);
  EXPECT_EQ(pairs[1].secondSector, 8);
  EXPECT_EQ(pairs[1].firstSells, (std::vector<int>{0, 2}));
  EXPECT_EQ(pairs[1].secondSells, (std::vector<int>{1}));
}

PortReport stocked(int sector, const char* letters, std::array<std::int16_t, 3> stocks) {
  PortReport report = listedPort(sector, letters);
  for (std::size_t k = 0; k < stocks.size(); ++k) {
    report.products[k].stock = stocks[k];
  }
  return report;
}

TEST(TradePairs, VolumeIsTheSmallerAmountOfEachProductTradedAndRanksThePairs) {
  // Three pairs around sector 10. Each product that crosses counts with the smaller of the two
  // stocks; a negative stock counts as nothing.
  const std::vector<TravelledSector> sectors = {travelled(10, {20, 30, 40}), travelled(20, {10}),
                                                travelled(30, {10}), travelled(40, {10})};
  const std::vector<PortReport> ports = {
      stocked(10, "BSS", {500, 300, 80}),
      stocked(20, "SBB", {200, 1000, 50}),  // 10 sells 300 of 2nd, 50 of 3rd; 20 sells 200: 550
      stocked(30, "SBS", {900, 600, 10}),   // 10 sells 300 of 2nd; 30 sells 500 of 1st: 800
      stocked(40, "SBS", {-5, 300, 10})};   // 300 of the 2nd, nothing of the 1st: 300
  const std::vector<TradePair> pairs = tradePairs(sectors, ports);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].volume, 550);
  EXPECT_EQ(pairs[1].volume, 800);
  EXPECT_EQ(pairs[2].volume, 300);
  EXPECT_EQ(pairs[0].rank, 2);
  EXPECT_EQ(pairs[1].rank, 1);
  EXPECT_EQ(pairs[2].rank, 3);

  // Equal volumes rank by the sectors: the pair 10-20 before 10-30 before 10-40.
  const std::vector<PortReport> even = {
      stocked(10, "BSS", {0, 100, 0}), stocked(20, "SBS", {0, 100, 0}),
      stocked(30, "SBS", {0, 100, 0}), stocked(40, "SBS", {0, 100, 0})};
  const std::vector<TradePair> tied = tradePairs(sectors, even);
  ASSERT_EQ(tied.size(), 3u);
  for (std::size_t k = 0; k < tied.size(); ++k) {
    EXPECT_EQ(tied[k].volume, 100);
    EXPECT_EQ(tied[k].rank, static_cast<int>(k) + 1);
  }
}

TEST(TradePairs, AnUnreportedPortMakesNoPair) {
  // Sector 2's port is guarded by somebody else: the listing shows " 0" and so no pair.
  EXPECT_TRUE(tradePairs({travelled(1, {2}), travelled(2, {1})}, {listedPort(1, "BSS")}).empty());
}

TEST(TradePairs, WarpsNamingNoSectorMakeNoPair) {
  // Warps outside 1 to 1000 (a damaged or hand-edited game) are passed over, never looked up.
  const std::vector<TravelledSector> sectors = {travelled(1, {-32768, 0, 2, 1001, 32767}),
                                                travelled(2, {1, -1})};
  const std::vector<TradePair> pairs =
      tradePairs(sectors, {listedPort(1, "BSS"), listedPort(2, "SBB")});
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].firstSector, 1);
  EXPECT_EQ(pairs[0].secondSector, 2);
}

}  // namespace
}  // namespace orrel
