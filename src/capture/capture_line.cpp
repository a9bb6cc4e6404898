#include "capture/capture_line.h"

#include "capture/number_format.h"

namespace orrel {

namespace {

// Room for the longest piece the screens form with game data (a status line of about 90
// characters, a port report of 42) and then some, so that a run allocates it once.
constexpr std::size_t kInitialRoom = 256;

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

CaptureLine::CaptureLine() { bytes_.reserve(kInitialRoom); }

CaptureLine& CaptureLine::text(std::string_view literal) {
  for (;;) {
    const std::size_t at = literal.find('\n');
    if (at == std::string_view::npos) {
      bytes_.append(literal);
      return *this;
    }
    bytes_.append(literal.substr(0, at)).append(kCrLf);
    literal.remove_prefix(at + 1);
  }
}

CaptureLine& CaptureLine::lineEnd() {
  bytes_.append(kCrLf);
  return *this;
}

CaptureLine& CaptureLine::decimal(std::int32_t value, int width) {
  // Written from the right; the magnitude in unsigned arithmetic, so that INT32_MIN has one.
  char text[12];
  char* const end = text + sizeof text;
  char* at = end;
  const auto bits = static_cast<std::uint32_t>(value);
  std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *--at = '-';
  }
  field(at, static_cast<std::size_t>(end - at), width);
  return *this;
}

CaptureLine& CaptureLine::grouped(std::int32_t value, int width) {
  char text[kGroupedTextMax];
  field(text, writeGrouped(value, text), width);
  return *this;
}

CaptureLine& CaptureLine::groupedReal(double value, int width) {
  char text[kGroupedRealTextMax];
  field(text, writeGroupedReal(value, text), width);
  return *this;
}

void CaptureLine::field(const char* text, std::size_t length, int width) {
  const auto columns = static_cast<std::size_t>(width > 0 ? width : 0);
  if (length < columns) {
    bytes_.append(columns - length, ' ');
  }
  bytes_.append(text, length);
}

}  // namespace orrel
