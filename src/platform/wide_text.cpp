/*
 * Converts between UTF-16 units and UTF-8 bytes through one template per direction, which the
 * public functions instantiate for char16_t and, on Windows, wchar_t. Surrogates are paired and
 * split here, while the byte forms come from appendUtf8 and decodeUtf8At.
 */
#include "platform/wide_text.h"

#include "base/utf8.h"

namespace orrel {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

template <typename Unit>
std::string utf8FromUnits(std::basic_string_view<Unit> text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<char32_t>(static_cast<char16_t>(text[i]));
    if (isHighSurrogate(code) && i + 1 < text.size() &&
        isLowSurrogate(static_cast<char16_t>(text[i + 1]))) {
      // The units D83D DE80 give 0x10000 + (0x3D << 10) + 0x280 = 0x1F680.
      code = 0x10000 + ((code - 0xD800) << 10) +
             (static_cast<char32_t>(static_cast<char16_t>(text[i + 1])) - 0xDC00);
      ++i;
    }
    appendUtf8(out, code);
  }
  return out;
}

template <typename Unit>
std::basic_string<Unit> unitsFromUtf8(std::string_view text) {
  std::basic_string<Unit> out;
  out.reserve(text.size());
  const auto unit = [&out](char32_t value) { out += static_cast<Unit>(value); };
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decodeUtf8At(text, at, code);
    if (length == 0) {
      // Without the unsigned cast, a signed char 0x94 would widen to unit 0xFF94 instead of
      // 0x0094. Just one byte is consumed, so decoding is tried afresh at the next.
      unit(static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    at += length;
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      // A lone surrogate decoded from its three-byte form also lands here and stays one unit.
      unit(code);
    }
  }
  return out;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) { return utf8FromUnits(text); }

std::u16string utf16FromUtf8(std::string_view text) { return unitsFromUtf8<char16_t>(text); }

#ifdef _WIN32
std::string utf8FromWide(std::wstring_view text) { return utf8FromUnits(text); }

std::wstring wideFromUtf8(std::string_view text) { return unitsFromUtf8<wchar_t>(text); }
#endif

}  // namespace orrel
