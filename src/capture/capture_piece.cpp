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

namespace capture_field {

const char kDigitPairs[200] = {
#define ORREL_DIGIT_PAIRS(t) \
  t, '0', t, '1', t, '2', t, '3', t, '4', t, '5', t, '6', t, '7', t, '8', t, '9'
    ORREL_DIGIT_PAIRS('0'), ORREL_DIGIT_PAIRS('1'), ORREL_DIGIT_PAIRS('2'), ORREL_DIGIT_PAIRS('3'),
    ORREL_DIGIT_PAIRS('4'), ORREL_DIGIT_PAIRS('5'), ORREL_DIGIT_PAIRS('6'), ORREL_DIGIT_PAIRS('7'),
    ORREL_DIGIT_PAIRS('8'), ORREL_DIGIT_PAIRS('9'),
#undef ORREL_DIGIT_PAIRS
};

char* blanksThen(char* at, std::size_t length, int width) {
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  const std::size_t blanks = length < columns ? columns - length : 0;
  if (blanks <= kBlanks.size()) {
    std::memcpy(at, kBlanks.data(), kBlanks.size());
  } else {
    std::memset(at, ' ', blanks);
  }
  return at + blanks;
}

char* decimalInFull(char* at, std::int32_t value, int width) {
  // The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  const std::size_t sign = value < 0 ? 1 : 0;
  std::size_t length = sign + 1;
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
  char* const field = blanksThen(at, length, width);
  std::memcpy(field, text, length);
  return field + length;
}

}  // namespace capture_field

CapturePiece::CapturePiece()
    : buffer_(std::make_unique<char[]>(kInitialRoom)), capacity_(kInitialRoom) {}

void CapturePiece::grow(std::size_t count) {
  const std::size_t wanted = size_ + count;
  std::size_t capacity = 2 * capacity_;
  while (capacity < wanted) {
    capacity *= 2;
  }
  auto larger = std::make_unique<char[]>(capacity);
  std::memcpy(larger.get(), buffer_.get(), size_);
  poisonPast(capacity_);
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

#if ORREL_POISONED_ROOM
void CapturePiece::poisonPast(std::size_t end) {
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
  return line(capture_field::Grouped{value, width});
}

CapturePiece& CapturePiece::groupedReal(double value, int width) {
  char text[kGroupedRealTextMax];
  const std::size_t length = writeGroupedReal(value, text);
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  char* const field = capture_field::blanksThen(
      room((columns > length ? columns : length) + kBlanks.size()), length, width);
  std::memcpy(field, text, length);
  commit(field + length);
  return *this;
}

}  // namespace orrel
