#include "stats/port_regeneration.h"

#include <cmath>
#include <cstddef>

#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel {

void regeneratePort(std::uint8_t* slot, std::int16_t dayNumber, std::int16_t minuteOfDay) {
  // Day and minute differences wrap like the game's own 16-bit counters.
  const std::int16_t days =
      wrap16(static_cast<std::int32_t>(dayNumber) - loadWord(slot + PortRecord::lastUpdateDay));
  const std::int16_t minutes = wrap16(static_cast<std::int32_t>(minuteOfDay) -
                                      loadWord(slot + PortRecord::lastUpdateMinute));
  std::int32_t elapsedMinutes = static_cast<std::int32_t>(days) * 1440 + minutes;
  if (elapsedMinutes <= 0) return;  // updated this minute, or stamped in the future
  // Ten days bring five times capacityTens, half of full: 1000 * 14400 / 2880 = 5000 of 10000.
  if (elapsedMinutes > kRegenCapMinutes) elapsedMinutes = kRegenCapMinutes;

  for (int k = 0; k < PortRecord::productCount; ++k) {
    std::uint8_t* stockField = slot + wordAt(PortRecord::stock, k);
    const std::int16_t stock = loadWord(stockField);
    const std::int16_t capacityTens = loadWord(slot + wordAt(PortRecord::capacityTens, k));

    const std::int16_t full = wrap16(static_cast<std::int32_t>(capacityTens) * 10);
    const std::int32_t deficit = wrap16(static_cast<std::int32_t>(full) - stock);

    // |capacityTens * elapsedMinutes| <= 32768 * 14400, exact in 32 bits; q stays within
    // +-(5 * 32768 + 1), so its truncation fits an int32.
    const std::int32_t gainTimesDivisor = static_cast<std::int32_t>(capacityTens) * elapsedMinutes;
    const double q = static_cast<double>(gainTimesDivisor) / kRegenDivisor + kRegenBias[k];
    std::int32_t increment = static_cast<std::int32_t>(std::trunc(q));
    // A negative deficit passes too, cutting overfull stock back: full 1000 less stock 1500 gives
    // -500.
    if (increment > deficit) increment = deficit;

    storeWord(stockField, wrap16(static_cast<std::int32_t>(stock) + wrap16(increment)));
  }
}

}  // namespace orrel
