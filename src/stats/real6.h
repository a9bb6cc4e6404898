// The game's six-byte real: an unsigned 16-bit exponent word W (bytes 0-1) and a signed 32-bit
// mantissa M (bytes 2-5), both little-endian. The value is 2^(W - 129) * (M / 2^31 + 1), with
// W - 129 wrapped to signed 16 bits, and 0.0 when W is 0.
#pragma once

#include <cstdint>

namespace orrel {

// Reads six bytes in place.
double decodeReal6(const std::uint8_t* bytes);

}  // namespace orrel
