// Text fields written at a cursor, for lines formed fast in a buffer of their own: each field
// writes its bytes at `at` and returns where they end. A line of several fields asks once for
// the room they may need together and writes them one after the other with the cursor held in
// a register. Numbers are right-aligned in their columns as "%*d" would align them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

#include "base/number_format.h"

namespace orrel {

namespace text_field {

// The blanks in front of a right-aligned field that is not wider than this.
inline constexpr std::string_view kBlanks = "                ";
// 10^n: a value below kColumnsLimit[n] fits n columns (every value of 32 bits fits 10).
inline constexpr std::uint32_t kColumnsLimit[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
// "00" to "99", for writing decimal digits two at a time.
extern const char kDigitPairs[200];

// The room a decimal field of `width` columns may need: its text (at most 11 characters, or
// the columns), and the fixed-size copy of blanks that may reach past it.
constexpr std::size_t decimalRoom(int width) {
  return (width > 11 ? static_cast<std::size_t>(width) : 11) + kBlanks.size();
}

// Literal text without line feeds.
inline char* text(char* at, std::string_view literal) {
  std::memcpy(at, literal.data(), literal.size());
  return at + literal.size();
}

// The end of a line: CR LF.
inline char* lineEnd(char* at) {
  at[0] = '\r';
  at[1] = '\n';
  return at + 2;
}

// The digits of `rest`, ending just before `end`, two at a time; returns where they begin.
inline char* digitsBefore(char* end, std::uint32_t rest) {
  while (rest >= 100) {
    const char* pair = kDigitPairs + 2 * (rest % 100);
    rest /= 100;
    *--end = pair[1];
    *--end = pair[0];
  }
  if (rest >= 10) {
    const char* pair = kDigitPairs + 2 * rest;
    *--end = pair[1];
    *--end = pair[0];
  } else {
    *--end = static_cast<char>('0' + rest);
  }
  return end;
}

// Blanks that right-align `length` characters in `width` columns at `at`; returns where the
// characters go. Room for the blanks, the characters and a fixed-size copy of kBlanks is
// needed.
inline char* blanksThen(char* at, std::size_t length, int width) {
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  const std::size_t blanks = length < columns ? columns - length : 0;
  if (blanks <= kBlanks.size()) {
    std::memcpy(at, kBlanks.data(), kBlanks.size());
  } else {
    std::memset(at, ' ', blanks);
  }
  return at + blanks;
}

// Any value, any width: "%*d".
char* decimalInFull(char* at, std::int32_t value, int width);

// A value in decimal, with "-" when negative, right-aligned in `width` columns; a longer text
// takes the room it needs ("%*d"). Needs decimalRoom(width) bytes of room. The usual field, a
// value of 0 or more that fits its columns, is written inline: the blanks as one fixed-size
// copy, then the digits from the right.
inline char* decimal(char* at, std::int32_t value, int width) {
  if (value < 0 || width <= 0 || width > static_cast<int>(kBlanks.size()) ||
      (width < 10 && static_cast<std::uint32_t>(value) >= kColumnsLimit[width])) {
    return decimalInFull(at, value, width);
  }
  std::memcpy(at, kBlanks.data(), kBlanks.size());
  char* const end = at + width;
  digitsBefore(end, static_cast<std::uint32_t>(value));
  return end;
}

// The room a grouped field of `width` columns may need.
constexpr std::size_t groupedRoom(int width) {
  return (width > static_cast<int>(kGroupedTextMax) ? static_cast<std::size_t>(width)
                                                    : kGroupedTextMax) +
         kBlanks.size();
}

// A value with thousands separators, right-aligned in `width` columns ("%*s" of the text).
// Needs groupedRoom(width) bytes of room.
char* grouped(char* at, std::int32_t value, int width);

// The same fields as values: each says the most room it may need and writes itself, so that a
// line's room is the sum of its own fields' and cannot fall behind them.
struct Text {
  std::string_view literal;
  constexpr std::size_t room() const { return literal.size(); }
  char* write(char* at) const { return text(at, literal); }
};
struct Decimal {
  std::int32_t value = 0;
  int width = 0;
  constexpr std::size_t room() const { return decimalRoom(width); }
  char* write(char* at) const { return decimal(at, value, width); }
};
struct Grouped {
  std::int32_t value = 0;
  int width = 0;
  constexpr std::size_t room() const { return groupedRoom(width); }
  char* write(char* at) const { return grouped(at, value, width); }
};
struct LineEnd {
  static constexpr std::size_t room() { return 2; }
  static char* write(char* at) { return lineEnd(at); }
};

// The field `make(value)` for each of `values` in turn (a sector's warps, a port's products).
// It holds the values by reference: made for the one line that writes it.
template <typename Values, typename Make>
struct Each {
  const Values& values;
  Make make;
  constexpr std::size_t room() const {
    std::size_t sum = 0;
    for (const auto& value : values) {
      sum += make(value).room();
    }
    return sum;
  }
  char* write(char* at) const {
    for (const auto& value : values) {
      at = make(value).write(at);
    }
    return at;
  }
};
template <typename Values, typename Make>
Each<Values, Make> each(const Values& values, Make make) {
  return {values, make};
}

// Fields one after the other, as one field.
template <typename... Parts>
struct Fields {
  std::tuple<Parts...> parts;
  constexpr std::size_t room() const {
    return std::apply([](const Parts&... part) { return (std::size_t{0} + ... + part.room()); },
                      parts);
  }
  char* write(char* at) const {
    std::apply([&at](const Parts&... part) { ((at = part.write(at)), ...); }, parts);
    return at;
  }
};
template <typename... Parts>
Fields<Parts...> fields(Parts... parts) {
  return {{parts...}};
}

// The fields at the end of `out`, one after the other.
template <typename... Field>
void appendFields(std::string& out, const Field&... fields) {
  const std::size_t start = out.size();
  out.resize(start + (std::size_t{0} + ... + fields.room()));
  char* at = out.data() + start;
  ((at = fields.write(at)), ...);
  out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace text_field

}  // namespace orrel
