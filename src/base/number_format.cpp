#include "base/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace orrel {

namespace {

// Writes the digits of a magnitude, grouped, so that they end just before `end`; returns
// where they begin. Room for 20 digits and 6 commas is needed in front of `end`.
char* groupedDigitsBefore(std::uint64_t magnitude, char* end) {
  char* at = end;
  // Whole groups of three while more digits come in front of them, then the leading group.
  while (magnitude >= 1000) {
    auto group = static_cast<unsigned>(magnitude % 1000);
    magnitude /= 1000;
    for (int k = 0; k < 3; ++k) {
      *--at = static_cast<char>('0' + group % 10);
      group /= 10;
    }
    *--at = ',';
  }
  auto lead = static_cast<unsigned>(magnitude);
  do {
    *--at = static_cast<char>('0' + lead % 10);
    lead /= 10;
  } while (lead != 0);
  return at;
}

// Copies sign and grouped digits of a magnitude to `out`; returns the length.
std::size_t writeSignedGrouped(bool negative, std::uint64_t magnitude, char* out) {
  char text[32];
  char* const end = text + sizeof text;
  char* begin = groupedDigitsBefore(magnitude, end);
  if (negative) {
    *--begin = '-';
  }
  const auto length = static_cast<std::size_t>(end - begin);
  std::memcpy(out, begin, length);
  return length;
}

// Puts a comma in front of every group of three digits counted from the right.
std::size_t groupDigits(const char* digits, std::size_t n, char* out) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0 && (n - i) % 3 == 0) {
      out[length++] = ',';
    }
    out[length++] = digits[i];
  }
  return length;
}

std::size_t copyText(const char* text, char* out) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return length;
}

// 2^64: whole doubles below it convert to 64-bit integers exactly.
constexpr double kTwoTo64 = 18446744073709551616.0;

}  // namespace

double roundToWhole(double value) {
  const double magnitude = std::fabs(value);
  double whole = std::floor(magnitude);
  const double fraction = magnitude - whole;  // exact for a non-negative double
  // Halving a whole number is exact: the half keeps a fraction exactly when whole is odd.
  const double half = whole * 0.5;
  if (fraction > 0.5 || (fraction == 0.5 && half != std::floor(half))) {
    whole += 1.0;  // a fraction only exists below 2^52, where whole + 1 is exact
  }
  if (whole == 0.0) {
    return 0.0;
  }
  return value < 0.0 ? -whole : whole;
}

std::size_t writeGrouped(std::int32_t value, char* out) {
  // The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  return writeSignedGrouped(value < 0, magnitude, out);
}

std::size_t writeGroupedReal(double value, char* out) {
  if (std::isnan(value)) {
    return copyText("nan", out);
  }
  if (std::isinf(value)) {
    return copyText(value < 0.0 ? "-inf" : "inf", out);
  }
  const double rounded = std::fabs(roundToWhole(value));
  if (rounded == 0.0) {
    return copyText("0", out);  // also a negative value that rounds to nothing: no "-0"
  }
  const bool negative = value < 0.0;
  if (rounded < kTwoTo64) {
    return writeSignedGrouped(negative, static_cast<std::uint64_t>(rounded), out);
  }
  // Beyond 64 bits, "%.0f" prints a whole double exactly: its digits in full, at most 309.
  char digits[320];
  const int n = std::snprintf(digits, sizeof digits, "%.0f", rounded);
  std::size_t length = 0;
  if (negative) {
    out[length++] = '-';
  }
  return length + groupDigits(digits, static_cast<std::size_t>(n), out + length);
}

std::string formatGrouped(std::int32_t value) {
  char text[kGroupedTextMax];
  return std::string(text, writeGrouped(value, text));
}

std::string formatGroupedReal(double value) {
  char text[kGroupedRealTextMax];
  return std::string(text, writeGroupedReal(value, text));
}

}  // namespace orrel
