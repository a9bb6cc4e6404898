// Counts and credit sums with a comma between groups of three digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orrel {

// The longest texts the two formatters write: a grouped 32-bit value ("-2,147,483,648"), and
// a grouped double written in full ("-" and 309 digits with 102 commas).
inline constexpr std::size_t kGroupedTextMax = 14;
inline constexpr std::size_t kGroupedRealTextMax = 412;

// 1234567 -> "1,234,567"; negative values get "-" before the grouped magnitude. Writes the
// text to `out`, which has room for kGroupedTextMax characters, and returns its length.
std::size_t writeGrouped(std::int32_t value, char* out);

// The whole number a finite value is shown as: the nearest one, a half going to the even
// neighbour (0.5 gives 0, 1.5 and 2.5 give 2). A negative value that rounds to nothing gives 0,
// never -0. Worked out by hand, so the floating-point rounding mode plays no part.
double roundToWhole(double value);

// The value rounded to the nearest whole number (a half to the even neighbour), grouped like
// writeGrouped. A negative value that rounds to 0 gives "0". Infinities give "inf" or "-inf"
// and NaN gives "nan"; every finite value is written in full. `out` has room for
// kGroupedRealTextMax characters; returns the length.
std::size_t writeGroupedReal(double value, char* out);

// The same texts as strings.
std::string formatGrouped(std::int32_t value);
std::string formatGroupedReal(double value);

}  // namespace orrel
