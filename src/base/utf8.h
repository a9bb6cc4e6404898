// UTF-8, the form the program keeps Unicode text in: the trader name typed in a UTF-8 terminal,
// the export's names, and on Windows every path and console line (see platform/wide_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orrel {

inline bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Appends the UTF-8 form of code (at most U+10FFFF). A surrogate value gets the three-byte form
// of its own number, which strict UTF-8 does not allow but which carries a lone UTF-16 unit.
void appendUtf8(std::string& text, char32_t code);

// The length of the sequence that begins at text[at] and its value in code; 0 when no
// shortest-form sequence of at most U+10FFFF begins there. The three-byte forms of surrogate
// values are taken (see appendUtf8): a caller that wants strict UTF-8 tests isSurrogate.
std::size_t decodeUtf8At(std::string_view text, std::size_t at, char32_t& code);

// Whether text is strict UTF-8 throughout: shortest forms, no surrogate values.
bool isStrictUtf8(std::string_view text);

}  // namespace orrel
