#include "base/cp437.h"

#include <array>

#include "base/utf8.h"

namespace orrel {

namespace {

// Bytes 128 to 255, sixteen to a row.
constexpr std::array<char32_t, 128> kUpperHalf = {
    // 0x80: accented capitals and small letters
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    // 0x90: more letters and the currency signs
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    // 0xA0: Spanish letters, ordinals, fractions, guillemets
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    // 0xB0: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    // 0xC0: box drawing
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    // 0xD0: box drawing and blocks
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // 0xE0: Greek letters and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  //
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    // 0xF0: mathematics, degree and dots, the square and the no-break space
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// What a DOS screen shows for the control codes 1 to 31: faces, card suits, notes, arrows.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
};
constexpr char32_t kHouseGlyph = 0x2302;  // byte 127

}  // namespace

char32_t cp437CodePoint(unsigned char byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kUpperHalf[byte - 0x80u];
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    appendUtf8(text, cp437CodePoint(static_cast<unsigned char>(c)));
  }
  return text;
}

std::optional<unsigned char> cp437Byte(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t k = 0; k < kUpperHalf.size(); ++k) {
    if (kUpperHalf[k] == codePoint) {
      return static_cast<unsigned char>(0x80u + k);
    }
  }
  return std::nullopt;
}

CodePageText cp437FromUtf8(std::string_view text) {
  CodePageText encoded;
  encoded.bytes.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t codePoint = 0;
    const std::size_t length = decodeUtf8At(text, at, codePoint);
    const std::optional<unsigned char> byte =
        length == 0 || isSurrogate(codePoint) ? std::nullopt : cp437Byte(codePoint);
    encoded.bytes += byte ? static_cast<char>(*byte) : '?';
    encoded.complete = encoded.complete && byte.has_value();
    at += length == 0 ? 1 : length;
  }
  return encoded;
}

std::string withControlGlyphs(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      appendUtf8(shown, byte == 0x7F ? kHouseGlyph : kControlGlyphs[byte]);
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace orrel
