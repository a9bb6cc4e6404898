/*
 * Checks regeneratePort against tables of cases worked out by hand. Each test passes its cases to
 * expectRegenerates, which has portSlot build a port record in memory, runs the function on it
 * once, and then checks the three stocks and the bytes around them. The cases run from a clock
 * that has not moved on, through ordinary gains and the ten-day cap, to the full level and the
 * 16-bit wraps.
 */
#include "stats/port_regeneration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel {
namespace {

using Words = std::array<std::int16_t, 3>;

// The clock reading comes before the record's own stamp, so a row starting 101, 0, 100, 1439 means
// one elapsed minute: 1 * 1440 - 1439.
struct Case {
  const char* what;
  std::int16_t dayNumber;
  std::int16_t minuteOfDay;
  std::int16_t lastUpdateDay;
  std::int16_t lastUpdateMinute;
  // Full is ten times this word, so 1000 here allows a stock of 10000.
  Words capacityTens;
  Words stock;
  Words expected;
};

// A port slot whose bytes outside the fields set here are all nonzero, so that a stray write
// shows.
std::array<std::uint8_t, kRecordSize> portSlot(const Case& c) {
  std::array<std::uint8_t, kRecordSize> slot{};
  // The pattern has to go in first: it covers the whole slot and would overwrite the fields stored
  // below.
  for (std::size_t i = 0; i < slot.size(); ++i) slot[i] = static_cast<std::uint8_t>(i * 7 + 3);
  storeWord(slot.data() + PortRecord::lastUpdateDay, c.lastUpdateDay);
  storeWord(slot.data() + PortRecord::lastUpdateMinute, c.lastUpdateMinute);
  for (int k = 0; k < PortRecord::productCount; ++k) {
    storeWord(slot.data() + wordAt(PortRecord::stock, k), c.stock[k]);
    storeWord(slot.data() + wordAt(PortRecord::capacityTens, k), c.capacityTens[k]);
  }
  return slot;
}

void expectRegenerates(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    auto slot = portSlot(c);
    const auto before = slot;
    regeneratePort(slot.data(), c.dayNumber, c.minuteOfDay);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      EXPECT_EQ(loadWord(slot.data() + wordAt(PortRecord::stock, k)), c.expected[k])
          << c.what << ", product " << k;
    }
    for (std::size_t i = 0; i < slot.size(); ++i) {
      // These six bytes are the three stock words, already checked above. The update stamp is
      // among the bytes compared, so moving it forward would fail here.
      if (i >= PortRecord::stock && i < PortRecord::stock + 6) continue;
      EXPECT_EQ(slot[i], before[i]) << c.what << ", byte " << i << " changed";
    }
  }
}

// The third product shows that the early return is taken. With capacity 0 and stock 25 its deficit
// is -25, so without the return the stock would be cut to 0 even when no minute has passed.
TEST(RegeneratePort, LeavesStocksAloneUntilTimeHasPassed) {
  expectRegenerates({
      {"same minute", 100, 500, 100, 500, {10, 10, 0}, {500, 0, 25}, {500, 0, 25}},
      {"a minute in the future", 100, 500, 100, 501, {10, 10, 0}, {500, 0, 25}, {500, 0, 25}},
      {"tomorrow's stamp", 100, 1439, 101, 0, {10, 10, 0}, {500, 0, 25}, {500, 0, 25}},
      {"a year in the future", 100, 0, 465, 0, {10, 10, 0}, {500, 0, 25}, {500, 0, 25}},
  });
}

// The gain is capacityTens * minutes / 2880 plus the bias, truncated. Sixty minutes at 300 give
// 6.25, so 7.216, 6.666 and 6.597 become 7, 6 and 6. At 14399 minutes and 1000 the quotient is
// 4999.653: the first two biases carry it past 5000, while the third stops just below, at 4999.
// From 14400 minutes on, the cap holds the gain at 5000.
TEST(RegeneratePort, GainsATenthOfCapacityEveryTwoDaysPlusEachProductsBias) {
  expectRegenerates({
      {"one minute", 100, 501, 100, 500, {1000, 1000, 1000}, {0, 0, 0}, {1, 0, 0}},
      {"one minute across midnight", 101, 0, 100, 1439, {1000, 1000, 1000}, {0, 0, 0}, {1, 0, 0}},
      {"sixty minutes", 100, 560, 100, 500, {300, 300, 300}, {0, 0, 0}, {7, 6, 6}},
      {"one day", 101, 500, 100, 500, {2000, 2000, 2000}, {0, 0, 0}, {1000, 1000, 1000}},
      {"one day onto stock",
       101,
       500,
       100,
       500,
       {2000, 2000, 2000},
       {5, 600, 19000},
       {1005, 1600, 20000}},
      {"a minute short of ten days",
       109,
       1439,
       100,
       0,
       {1000, 1000, 1000},
       {0, 0, 0},
       {5000, 5000, 4999}},
      {"ten days", 110, 0, 100, 0, {1000, 1000, 1000}, {0, 0, 0}, {5000, 5000, 5000}},
      {"ten days and a minute", 110, 1, 100, 0, {1000, 1000, 1000}, {0, 0, 0}, {5000, 5000, 5000}},
      {"20000 minutes", 113, 1280, 100, 0, {1000, 1000, 1000}, {0, 0, 0}, {5000, 5000, 5000}},
      {"decades", 30000, 0, 1, 0, {1000, 1000, 1000}, {0, 0, 0}, {5000, 5000, 5000}},
  });
}

// A day at 1000 would add 500, but the deficits of 1, 10 and 0 limit it. Above full the deficit is
// negative and replaces the gain: 1500 - 500 = 1000. A negative stock at capacity 0 has a positive
// deficit, which is only a limit, and the bias alone truncates to 0, so -5 stays.
TEST(RegeneratePort, NeverGoesPastFullAndCutsAnOverfullStockBack) {
  expectRegenerates({
      {"one short of full",
       101,
       500,
       100,
       500,
       {1000, 1000, 1000},
       {9999, 9990, 10000},
       {10000, 10000, 10000}},
      {"above full", 100, 501, 100, 500, {100, 100, 100}, {1500, 1001, 5000}, {1000, 1000, 1000}},
      {"capacity 0", 100, 501, 100, 500, {0, 0, 0}, {25, 1, 0}, {0, 0, 0}},
      {"capacity 0, negative stock", 100, 501, 100, 500, {0, 0, 0}, {-5, -1, 0}, {-5, -1, 0}},
      // q is -4.034, -4.584 and -4.653: truncated to -4, then held to the deficit.
      {"capacity -10", 101, 0, 100, 0, {-10, -10, -10}, {0, -200, -96}, {-100, -204, -100}},
  });
}

// Where the deficit becomes the increment, the stock lands on the wrapped full level wherever it
// started: -25536, -32536 and 30000 below. In the first case -32768 - 32767 is -65535, which wraps
// to one day and so gains 1000.
TEST(RegeneratePort, WrapsLikeTheGamesSixteenBitWords) {
  expectRegenerates({
      {"the day counter wrapped since the update",
       -32768,
       0,
       32767,
       0,
       {2000, 2000, 2000},
       {0, 0, 0},
       {1000, 1000, 1000}},
      // 23 days less 32768 minutes (0 - -32768 wraps to -32768) is 352 minutes.
      {"the minute difference wraps",
       123,
       0,
       100,
       -32768,
       {2880, 2880, 2880},
       {0, 0, 0},
       {352, 352, 352}},
      // Full is 40000, which wraps to -25536, so the deficit is negative.
      {"full level wraps", 101, 0, 100, 0, {4000, 4000, 4000}, {0, 0, 0}, {-25536, -25536, -25536}},
      // Full -32536 less 32000 wraps to a deficit of 1000; 32000 + 1000 wraps again.
      {"stock wraps past 32767",
       110,
       0,
       100,
       0,
       {3300, 3300, 3300},
       {32000, 32000, 32000},
       {-32536, -32536, -32536}},
      // 30000 - -30000 wraps to a deficit of -5536; -30000 - 5536 wraps to 30000.
      {"deficit wraps negative",
       100,
       1,
       100,
       0,
       {3000, 3000, 3000},
       {-30000, -30000, -30000},
       {30000, 30000, 30000}},
  });
}

}  // namespace
}  // namespace orrel
