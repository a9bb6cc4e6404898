#include "platform/wide_text.h"

#include <cstdint>

namespace orrel {

namespace {

void appendUtf8(std::string& out, std::uint32_t code) {
  const auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value & 0xFFu); };
  if (code < 0x80u) {
    byte(code);
  } else if (code < 0x800u) {
    byte(0xC0u | (code >> 6));
    byte(0x80u | (code & 0x3Fu));
  } else if (code < 0x10000u) {
    byte(0xE0u | (code >> 12));
    byte(0x80u | ((code >> 6) & 0x3Fu));
    byte(0x80u | (code & 0x3Fu));
  } else {
    byte(0xF0u | (code >> 18));
    byte(0x80u | ((code >> 12) & 0x3Fu));
    byte(0x80u | ((code >> 6) & 0x3Fu));
    byte(0x80u | (code & 0x3Fu));
  }
}

bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800u && unit <= 0xDBFFu; }
bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00u && unit <= 0xDFFFu; }

// The length of the well-formed sequence at text[at] and its value; 0 when none begins there.
std::size_t decodeSequence(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto unit = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = unit(at);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80u) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2u && lead <= 0xDFu) {
    length = 2;
    code = lead & 0x1Fu;
    minimum = 0x80u;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    length = 3;
    code = lead & 0x0Fu;
    minimum = 0x800u;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    length = 4;
    code = lead & 0x07u;
    minimum = 0x10000u;
  } else {
    return 0;
  }
  if (text.size() - at < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = unit(at + i);
    if ((next & 0xC0u) != 0x80u) {
      return 0;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < minimum || code > 0x10FFFFu) {
    return 0;
  }
  return length;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (isHighSurrogate(code) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      code =
          0x10000u + ((code - 0xD800u) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00u);
      ++i;
    }
    appendUtf8(out, code);
  }
  return out;
}

std::u16string utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::uint32_t code = 0;
    const std::size_t length = decodeSequence(text, at, code);
    if (length == 0) {
      out += static_cast<char16_t>(static_cast<std::uint8_t>(text[at]));
      ++at;
      continue;
    }
    at += length;
    if (code >= 0x10000u) {
      code -= 0x10000u;
      out += static_cast<char16_t>(0xD800u + (code >> 10));
      out += static_cast<char16_t>(0xDC00u + (code & 0x3FFu));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

}  // namespace orrel
