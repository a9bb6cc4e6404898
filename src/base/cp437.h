// The DOS code page the game stores its names in (code page 437): turned into UTF-8 for readers
// that expect Unicode text, and UTF-8 text (a name typed in a UTF-8 terminal) turned into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/code_page_text.h"

namespace orrel {

// The Unicode code point of one code-page byte. Bytes 0 to 127 are ASCII (control codes
// included, as the code page defines them); bytes 128 to 255 are the accented letters, box
// drawing, Greek and symbols of the DOS character set. No two bytes share a code point, so
// nothing is lost in the conversion.
char32_t cp437CodePoint(unsigned char byte);

// Every byte of `bytes` as the UTF-8 encoding of its code point.
std::string cp437ToUtf8(std::string_view bytes);

// The byte of a code point; nothing when the code page lacks it.
std::optional<unsigned char> cp437Byte(char32_t codePoint);

// UTF-8 text in the code page: a character it lacks, and a byte that begins no strict UTF-8
// sequence, each become "?" and make the text incomplete.
CodePageText cp437FromUtf8(std::string_view text);

// UTF-8 text with its control codes (U+0000 to U+001F, U+007F) made the glyphs a DOS screen draws
// for them (byte 0 as a blank), so that the text holds nothing a document for display cannot
// carry; every other character kept.
std::string withControlGlyphs(std::string_view text);

}  // namespace orrel
