// The piece of capture text being formed. One buffer serves every piece of a run: it holds
// the bytes exactly as they go to the file, each line end already CR LF, so that a piece is
// written with one call and nothing converted. Numbers are written straight into it, right-
// aligned in their columns; once the buffer has grown to the longest piece nothing is
// allocated, and any piece fits, however long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>

#include "base/number_format.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORREL_POISONED_ROOM 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORREL_POISONED_ROOM 1
#endif
#endif
#ifndef ORREL_POISONED_ROOM
#define ORREL_POISONED_ROOM 0
#endif

namespace orrel {

// The fields of a capture line written at a cursor: each writes its bytes at `at` and returns
// where they end. A line of several fields (CapturePiece::line) asks its piece once for the
// room they may need together and writes them one after the other with the cursor held in a
// register; the piece's own calls below are the same fields, one at a time.
namespace capture_field {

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
char* blanksThen(char* at, std::size_t length, int width);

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

// The same fields as values, for CapturePiece::line: each says the most room it may need and
// writes itself, so that a line's room is the sum of its own fields' and cannot fall behind them.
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

}  // namespace capture_field

class CapturePiece {
 public:
  CapturePiece();
  ~CapturePiece() { poisonPast(capacity_); }  // the whole buffer freed as it was made
  CapturePiece(const CapturePiece&) = delete;
  CapturePiece& operator=(const CapturePiece&) = delete;

  // Empties the buffer for the next piece; its room stays.
  void clear() { size_ = 0; }

  // Literal text; each line feed in it goes in as CR LF, every other byte unchanged. Inline,
  // so that for a literal the search for line feeds and the copy are settled when compiling.
  CapturePiece& text(std::string_view literal) {
    if (literal.find('\n') != std::string_view::npos) {
      return textWithLineFeeds(literal);
    }
    std::memcpy(append(literal.size()), literal.data(), literal.size());
    return *this;
  }
  // The end of a line: CR LF.
  CapturePiece& lineEnd() {
    capture_field::lineEnd(append(2));
    return *this;
  }
  // A value in decimal, right-aligned in `width` columns (capture_field::decimal).
  CapturePiece& decimal(std::int32_t value, int width = 0) {
    return line(capture_field::Decimal{value, width});
  }
  // A value with thousands separators, right-aligned in `width` columns ("%*s" of the text).
  CapturePiece& grouped(std::int32_t value, int width = 0);
  // A real rounded to a whole number, with thousands separators, right-aligned likewise.
  CapturePiece& groupedReal(double value, int width = 0);

  // A line's fields, one after the other: the room they may need asked for once, and each
  // written with the cursor held in a register.
  template <typename... Field>
  CapturePiece& line(const Field&... fields) {
    char* at = room((std::size_t{0} + ... + fields.room()));
    ((at = fields.write(at)), ...);
    commit(at);
    return *this;
  }

  std::string_view bytes() const { return {buffer_.get(), size_}; }

 private:
  static constexpr std::string_view kBlanks = capture_field::kBlanks;

  CapturePiece& textWithLineFeeds(std::string_view literal);
  // Room for at least `count` more bytes, grown when needed: where they go. What is written
  // there is handed on with commit(its end). In a build with AddressSanitizer every byte past
  // the room is poisoned until the next room is asked for, so that a field writing more than it
  // said it would stops the run at the first byte too many.
  char* room(std::size_t count) {
    if (capacity_ - size_ < count) {
      grow(count);
    }
    poisonPast(size_ + count);
    return buffer_.get() + size_;
  }
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.get()); }
  // Room for `count` more bytes at the end, grown when needed; the caller fills all of it.
  char* append(std::size_t count) {
    char* const at = room(count);
    size_ += count;
    return at;
  }
  void grow(std::size_t count);
#if ORREL_POISONED_ROOM
  void poisonPast(std::size_t end);
#else
  static void poisonPast(std::size_t /*end*/) {}
#endif

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

}  // namespace orrel
