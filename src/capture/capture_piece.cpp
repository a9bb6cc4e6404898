#include "capture/capture_piece.h"

#include <array>
#include <cstring>

#include "base/number_format.h"

namespace orrel {

namespace {

// Room for the longest piece the screens form with game data (a status line of about 90
// characters, a port report of 42) and then some, so that a run allocates it once.
constexpr std::size_t kInitialRoom = 256;

// "00" to "99", for writing decimal digits two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

}  // namespace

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
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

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

CapturePiece& CapturePiece::decimalInFull(std::int32_t value, int width) {
  // The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  const std::size_t sign = value < 0 ? 1 : 0;
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  char* end = nullptr;
  if (columns > sign && columns <= kBlanks.size() &&
      (columns - sign >= std::size(kColumnsLimit) || magnitude < kColumnsLimit[columns - sign])) {
    // The usual field: the text fits its columns, so it ends exactly `columns` on and the
    // blanks in front are one fixed-size copy.
    char* const out = append(columns + kBlanks.size());
    size_ -= kBlanks.size();
    std::memcpy(out, kBlanks.data(), kBlanks.size());
    end = out + columns;
  } else {
    std::size_t length = sign + 1;
    for (std::uint32_t rest = magnitude; rest >= 10; rest /= 10) {
      ++length;
    }
    end = blanksThen(length, width) + length;
  }
  // The digits from the right, two at a time.
  char* at = end;
  std::uint32_t rest = magnitude;
  while (rest >= 100) {
    const char* pair = kDigitPairs.data() + 2 * (rest % 100);
    rest /= 100;
    *--at = pair[1];
    *--at = pair[0];
  }
  if (rest >= 10) {
    const char* pair = kDigitPairs.data() + 2 * rest;
    *--at = pair[1];
    *--at = pair[0];
  } else {
    *--at = static_cast<char>('0' + rest);
  }
  if (value < 0) {
    *--at = '-';
  }
  return *this;
}

CapturePiece& CapturePiece::grouped(std::int32_t value, int width) {
  char text[kGroupedTextMax];
  field(text, writeGrouped(value, text), width);
  return *this;
}

CapturePiece& CapturePiece::groupedReal(double value, int width) {
  char text[kGroupedRealTextMax];
  field(text, writeGroupedReal(value, text), width);
  return *this;
}

char* CapturePiece::blanksThen(std::size_t length, int width) {
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  const std::size_t blanks = length < columns ? columns - length : 0;
  // A short run of blanks is one fixed-size copy, which needs that much room behind it.
  char* const out = append(blanks + length + kBlanks.size());
  size_ -= kBlanks.size();
  if (blanks <= kBlanks.size()) {
    std::memcpy(out, kBlanks.data(), kBlanks.size());
  } else {
    std::memset(out, ' ', blanks);
  }
  return out + blanks;
}

void CapturePiece::field(const char* text, std::size_t length, int width) {
  std::memcpy(blanksThen(length, width), text, length);
}

}  // namespace orrel
