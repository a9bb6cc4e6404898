#include "capture/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace orrel {

namespace {

// Puts a comma in front of every group of three digits counted from the right.
std::string groupDigits(const std::string& digits) {
  const std::size_t n = digits.size();
  std::string grouped;
  grouped.reserve(n + n / 3);
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0 && (n - i) % 3 == 0) {
      grouped += ',';
    }
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

double roundToWhole(double value) {
  const double magnitude = std::fabs(value);
  double whole = std::floor(magnitude);
  const double fraction = magnitude - whole;  // exact for a non-negative double
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
    whole += 1.0;  // a fraction only exists below 2^52, where whole + 1 is exact
  }
  if (whole == 0.0) {
    return 0.0;
  }
  return value < 0.0 ? -whole : whole;
}

std::string formatGrouped(std::int32_t value) {
  // The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  const std::string grouped = groupDigits(std::to_string(magnitude));
  return value < 0 ? std::string("-").append(grouped) : grouped;
}

std::string formatGroupedReal(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  if (std::isinf(value)) {
    return value < 0.0 ? "-inf" : "inf";
  }
  const double rounded = roundToWhole(value);
  // A whole double is printed exactly by "%.0f": its digits in full, at most 309 of them.
  char digits[320];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
  const std::string grouped = groupDigits(digits);
  return rounded < 0.0 ? std::string("-").append(grouped) : grouped;
}

}  // namespace orrel
