/*
 * Writes right-aligned numbers at a cursor: each function first finds the length of its text, lets
 * blanksThen pad in front of it, then writes the characters and returns their end.
 */
#include "base/text_fields.h"

#include <cstring>

namespace orrel {

namespace text_field {

const char kDigitPairs[200] = {
#define ORREL_DIGIT_PAIRS(t) \
  t, '0', t, '1', t, '2', t, '3', t, '4', t, '5', t, '6', t, '7', t, '8', t, '9'
    ORREL_DIGIT_PAIRS('0'), ORREL_DIGIT_PAIRS('1'), ORREL_DIGIT_PAIRS('2'), ORREL_DIGIT_PAIRS('3'),
    ORREL_DIGIT_PAIRS('4'), ORREL_DIGIT_PAIRS('5'), ORREL_DIGIT_PAIRS('6'), ORREL_DIGIT_PAIRS('7'),
    ORREL_DIGIT_PAIRS('8'), ORREL_DIGIT_PAIRS('9'),
#undef ORREL_DIGIT_PAIRS
};

char* decimalInFull(char* at, std::int32_t value, int width) {
  // The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  const std::size_t sign = value < 0 ? 1 : 0;
  std::size_t length = sign + 1;
  // One digit is already counted, so 0 has length 1; -1234 gives 2 + 3 = 5.
  for (std::uint32_t rest = magnitude; rest >= 10; rest /= 10) {
    ++length;
  }
  char* const end = blanksThen(at, length, width) + length;
  char* const begin = digitsBefore(end, magnitude);
  if (value < 0) {
    begin[-1] = '-';
  }
  return end;
}

char* grouped(char* at, std::int32_t value, int width) {
  char text[kGroupedTextMax];
  const std::size_t length = writeGrouped(value, text);
  // The padding goes first: blanksThen may copy all 16 blanks over the place of the text, which
  // then overwrites them.
  char* const field = blanksThen(at, length, width);
  std::memcpy(field, text, length);
  return field + length;
}

}  // namespace text_field

}  // namespace orrel
