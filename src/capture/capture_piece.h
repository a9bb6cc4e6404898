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
  CapturePiece& lineEnd();
  // A value in decimal, with "-" when negative, right-aligned in `width` columns; a longer
  // text takes the room it needs ("%*d").
  CapturePiece& decimal(std::int32_t value, int width = 0);
  // A value with thousands separators, right-aligned in `width` columns ("%*s" of the text).
  CapturePiece& grouped(std::int32_t value, int width = 0);
  // A real rounded to a whole number, with thousands separators, right-aligned likewise.
  CapturePiece& groupedReal(double value, int width = 0);

  std::string_view bytes() const { return {buffer_.get(), size_}; }

 private:
  CapturePiece& textWithLineFeeds(std::string_view literal);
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
