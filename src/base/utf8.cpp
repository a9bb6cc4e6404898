/*
 * Converts between code points and UTF-8 bytes. decodeUtf8At does the checking of a sequence, and
 * isStrictUtf8 walks a text with it, adding the ban on surrogates.
 */
#include "base/utf8.h"

#include <cstdint>

namespace orrel {

void appendUtf8(std::string& text, char32_t code) {
  const auto unit = [&text](char32_t bits) {
    text += static_cast<char>(static_cast<unsigned char>(bits & 0xFFu));
  };
  if (code < 0x80) {
    unit(code);
  } else if (code < 0x800) {
    // U+00F6 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x36 = 0xB6.
    unit(0xC0 | (code >> 6));
    unit(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    unit(0xE0 | (code >> 12));
    unit(0x80 | ((code >> 6) & 0x3F));
    unit(0x80 | (code & 0x3F));
  } else {
    unit(0xF0 | (code >> 18));
    unit(0x80 | ((code >> 12) & 0x3F));
    unit(0x80 | ((code >> 6) & 0x3F));
    unit(0x80 | (code & 0x3F));
  }
}

std::size_t decodeUtf8At(std::string_view text, std::size_t at, char32_t& code) {
  const auto unit = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // The caller must pass an at below text.size(); nothing here tests it.
  const std::uint8_t lead = unit(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;
  char32_t value = 0;
  // 0xC0 and 0xC1 could begin nothing but over-long forms, and leads above 0xF4 only values beyond
  // U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    minimum = 0x10000;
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
    value = (value << 6) | (next & 0x3Fu);
  }
  // Catches what the lead byte alone can't: E0 80 AF yields 0x2F, below 0x800, and F4 90 80 80
  // yields 0x110000.
  if (value < minimum || value > 0x10FFFF) {
    return 0;
  }
  code = value;
  return length;
}

bool isStrictUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = decodeUtf8At(text, at, code);
    // Length 0 must end the loop, as at would not move on.
    if (length == 0 || isSurrogate(code)) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace orrel
