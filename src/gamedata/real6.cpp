#include "gamedata/real6.h"

#include <cmath>

#include "gamedata/coding.h"

namespace orrel {

double decodeReal6(const std::uint8_t* bytes) {
  const std::uint16_t exponentWord = loadUnsignedWord(bytes);
  if (exponentWord == 0) return 0.0;
  const std::int16_t exponent = wrap16(static_cast<std::int32_t>(exponentWord) - 129);
  const std::int32_t mantissa = loadInt32(bytes + 2);
  // Exact: M / 2^31 is a power-of-two scaling and the sum needs at most 32 bits.
  const double factor = static_cast<double>(mantissa) / 2147483648.0 + 1.0;
  return std::ldexp(factor, exponent);
}

}  // namespace orrel
