/*
 * Grows the piece buffer and writes the longer kinds of text into it. Writers ask room() for the
 * most they may need and commit the end they reached, or append() an exact length. Either call may
 * move the buffer, so a pointer into it holds only until the next one.
 */
#include "capture/capture_piece.h"

#include <array>
#include <cstring>

#include "base/number_format.h"

#if ORREL_POISONED_ROOM
#include <sanitizer/asan_interface.h>
#endif

namespace orrel {

namespace {

// Room for the longest piece the screens form with game data (a status line of about 90
// characters, a port report of 42) and then some, so that a run allocates it once.
constexpr std::size_t kInitialRoom = 256;

}  // namespace

CapturePiece::CapturePiece()
    : buffer_(std::make_unique<char[]>(kInitialRoom)), capacity_(kInitialRoom) {}

void CapturePiece::grow(std::size_t count) {
  const std::size_t wanted = size_ + count;
  // Doubles until the piece fits: with 256 bytes, 250 used and 300 more wanted, 550 needs 1024.
  std::size_t capacity = 2 * capacity_;
  while (capacity < wanted) {
    capacity *= 2;
  }
  auto larger = std::make_unique<char[]>(capacity);
  std::memcpy(larger.get(), buffer_.get(), size_);
  // Lifts the poison from the old block while buffer_ and capacity_ still describe it, since the
  // move below frees it.
  poisonPast(capacity_);
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

#if ORREL_POISONED_ROOM
void CapturePiece::poisonPast(std::size_t end) {
  // Unpoisons first, as an earlier, smaller room may have left bytes before end poisoned.
  ASAN_UNPOISON_MEMORY_REGION(buffer_.get(), end);
  ASAN_POISON_MEMORY_REGION(buffer_.get() + end, capacity_ - end);
}
#endif

CapturePiece& CapturePiece::textWithLineFeeds(std::string_view literal) {
  for (;;) {
    const std::size_t at = literal.find('\n');
    if (at == std::string_view::npos) {
      std::memcpy(append(literal.size()), literal.data(), literal.size());
      return *this;
    }
    char* const out = append(at + 2);
    std::memcpy(out, literal.data(), at);
    out[at] = '\r';
    out[at + 1] = '\n';
    literal.remove_prefix(at + 1);
  }
}

CapturePiece& CapturePiece::grouped(std::int32_t value, int width) {
  return line(text_field::Grouped{value, width});
}

CapturePiece& CapturePiece::groupedReal(double value, int width) {
  char text[kGroupedRealTextMax];
  const std::size_t length = writeGroupedReal(value, text);
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  // The room includes a full run of blanks because blanksThen may copy all 16 even when none are
  // needed; commit then keeps only what ends with the text.
  char* const field = text_field::blanksThen(
      room((columns > length ? columns : length) + kBlanks.size()), length, width);
  std::memcpy(field, text, length);
  commit(field + length);
  return *this;
}

}  // namespace orrel
