// Ports regain stock as time passes. regeneratePort brings one port record's three stocks up to
// a clock reading, in memory only; the stored update time is left as it was.
#pragma once

#include <cstdint>

namespace orrel {

inline constexpr std::int32_t kRegenCapMinutes = 14400;
inline constexpr double kRegenDivisor = 2880.0;
inline constexpr double kRegenBias[3] = {0.966, 0.416, 0.347};

// slot: one 126-byte port record; only its three stock words change.
void regeneratePort(std::uint8_t* slot, std::int16_t dayNumber, std::int16_t minuteOfDay);

}  // namespace orrel
