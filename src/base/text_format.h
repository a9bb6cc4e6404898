// printf-style formatting into a std::string of whatever length the text needs, and the one
// comparison of names that ignores case.
#pragma once

#include <string>
#include <string_view>

namespace orrel {

#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

// Whether two names are one when the case of ASCII letters is ignored (as the game, and
// Windows, take its file names).
bool equalIgnoringAsciiCase(const std::string& a, const std::string& b);

// Text from an argument as a line the program adds shows it (a hint, a message of its own): every
// control character "?" (C0, DEL, and C1 written in UTF-8 as two bytes), as stored names are
// shown, so that an argument echoed on a terminal cannot move its cursor or set its title.
// Every other byte stays as it is.
std::string withControlsAsQuestionMarks(std::string_view text);
// How many bytes the control character at text[at] takes (1, or 2 for C1 in UTF-8); 0 when
// there is none, for a writer that shows the text in pieces without making a copy.
std::size_t controlCharacterLength(std::string_view text, std::size_t at);

}  // namespace orrel
