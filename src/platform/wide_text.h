// Text between the 8-bit strings the program works in and the UTF-16 of the Windows API. File
// names are UTF-16 there and may hold any 16-bit unit, unpaired surrogates included, so they
// travel as "generalised UTF-8": every unit sequence maps to one byte sequence and back again
// unchanged, and any file name the system hands over opens again.
#pragma once

#include <string>
#include <string_view>

namespace orrel {

// UTF-16 to UTF-8; a lone surrogate becomes the three-byte form of its own value.
std::string utf8FromUtf16(std::u16string_view text);

// UTF-8 (with the lone-surrogate forms above) to UTF-16. A byte that begins no well-formed
// sequence stands for the character of the same number (as in Latin-1), so nothing is lost
// or refused.
std::u16string utf16FromUtf8(std::string_view text);

#ifdef _WIN32
// The same, for the wide strings of the Windows API, whose wchar_t is one UTF-16 unit.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
std::string utf8FromWide(std::wstring_view text);
std::wstring wideFromUtf8(std::string_view text);
#endif

}  // namespace orrel
