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

namespace orrel {

class CapturePiece {
 public:
  CapturePiece();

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
    char* const out = append(2);
    out[0] = '\r';
    out[1] = '\n';
    return *this;
  }
  // A value in decimal, with "-" when negative, right-aligned in `width` columns; a longer
  // text takes the room it needs ("%*d"). The usual field, a value of 0 or more that fits its
  // columns, is written here inline: the blanks as one fixed-size copy, then the digits from
  // the right.
  CapturePiece& decimal(std::int32_t value, int width = 0) {
    if (value < 0 || width <= 0 || width > static_cast<int>(kBlanks.size()) ||
        (width < 10 && static_cast<std::uint32_t>(value) >= kColumnsLimit[width])) {
      return decimalInFull(value, width);
    }
    const auto columns = static_cast<std::size_t>(width);
    char* const out = append(columns + kBlanks.size());
    size_ -= kBlanks.size();
    std::memcpy(out, kBlanks.data(), kBlanks.size());
    char* at = out + columns;
    auto rest = static_cast<std::uint32_t>(value);
    do {
      *--at = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    return *this;
  }
  // A value with thousands separators, right-aligned in `width` columns ("%*s" of the text).
  CapturePiece& grouped(std::int32_t value, int width = 0);
  // A real rounded to a whole number, with thousands separators, right-aligned likewise.
  CapturePiece& groupedReal(double value, int width = 0);

  std::string_view bytes() const { return {buffer_.get(), size_}; }

 private:
  // The blanks in front of a right-aligned field that is not wider than this.
  static constexpr std::string_view kBlanks = "                ";
  // 10^n: a value below kColumnsLimit[n] fits n columns (every value of 32 bits fits 10).
  static constexpr std::uint32_t kColumnsLimit[10] = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

  CapturePiece& textWithLineFeeds(std::string_view literal);
  CapturePiece& decimalInFull(std::int32_t value, int width);
  // Room for `count` more bytes at the end, grown when needed; the caller fills all of it.
  char* append(std::size_t count) {
    if (capacity_ - size_ < count) {
      grow(count);
    }
    char* const at = buffer_.get() + size_;
    size_ += count;
    return at;
  }
  void grow(std::size_t count);
  // Blanks that right-align `length` characters in `width` columns; returns where the
  // characters go, in room already counted.
  char* blanksThen(std::size_t length, int width);
  void field(const char* text, std::size_t length, int width);

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

}  // namespace orrel
