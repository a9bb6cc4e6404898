// Counts and credit sums with a comma between groups of three digits.
#pragma once

#include <cstdint>
#include <string>

namespace orrel {

// 1234567 -> "1,234,567"; negative values get "-" before the grouped magnitude.
std::string formatGrouped(std::int32_t value);

// The whole number a finite value is shown as: the nearest one, a half going to the even
// neighbour (0.5 gives 0, 1.5 and 2.5 give 2). A negative value that rounds to nothing gives 0,
// never -0. Worked out by hand, so the floating-point rounding mode plays no part.
double roundToWhole(double value);

// The value rounded to the nearest whole number (a half to the even neighbour), grouped like
// formatGrouped. A negative value that rounds to 0 gives "0". Infinities give "inf" or "-inf"
// and NaN gives "nan"; every finite value is written in full, so the text is at most 412
// characters.
std::string formatGroupedReal(double value);

}  // namespace orrel
