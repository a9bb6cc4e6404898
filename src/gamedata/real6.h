// The game's six-byte real: an unsigned 16-bit exponent word W (bytes 0-1) and a signed 32-bit
// mantissa M (bytes 2-5), both little-endian. The value is 2^(W - 129) * (M / 2^31 + 1), with
// W - 129 wrapped to signed 16 bits, and 0.0 when W is 0.
//
// The factor M / 2^31 + 1 lies in [0, 2) and has at most 32 significant bits, and it is scaled
// by the power of two in one step (std::ldexp), never by forming 2^(W - 129) on its own. So:
// - whenever the value lies in the normal range of a double it is exact, including exponents of
//   1024 and above whose factor is small enough to bring the value back into range;
// - a value above the largest double is +infinity;
// - a value below the normal range is the nearest subnormal (round to nearest, ties to even) or
//   0.0;
// - the result is never negative and never NaN (a zero factor gives 0.0 at any exponent).
#pragma once

#include <cstdint>

namespace orrel {

// Reads six bytes in place.
double decodeReal6(const std::uint8_t* bytes);

}  // namespace orrel
