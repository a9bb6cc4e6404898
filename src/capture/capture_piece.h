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
#include "base/text_fields.h"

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
    text_field::lineEnd(append(2));
    return *this;
  }
  // A value in decimal, right-aligned in `width` columns (text_field::decimal).
  CapturePiece& decimal(std::int32_t value, int width = 0) {
    return line(text_field::Decimal{value, width});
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
  static constexpr std::string_view kBlanks = text_field::kBlanks;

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
