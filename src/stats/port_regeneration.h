// Ports regain stock as time passes. regeneratePort brings one port slot's three stocks up to
// the run's clock reading, in memory only; the stored update time is left as it was.
#pragma once

#include <cstdint>

#include "gamedata/game_clock.h"
#include "gamedata/record_table.h"

namespace orrel {

inline constexpr std::int32_t kRegenCapMinutes = 14400;
inline constexpr double kRegenDivisor = 2880.0;
inline constexpr double kRegenBias[3] = {0.966, 0.416, 0.347};

// slot: one 126-byte port record; only its three stock words change.
void regeneratePort(std::uint8_t* slot, std::int16_t dayNumber, std::int16_t minuteOfDay);

// The reading step that follows the port block: every port slot (1 to 400) brought up to the
// clock reading.
void regeneratePortTable(RecordTable& portTable, const GameClock& clock);

}  // namespace orrel
