// printf-style formatting into a std::string of whatever length the text needs, and the one
// comparison of names that ignores case.
#pragma once

#include <string>

namespace orrel {

#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

// The text with each control character (below 0x20, and 0x7F) shown as "?": text read from a
// file or taken from an argument, in a line the console shows, so that none of its bytes can
// move the cursor or start an escape sequence.
std::string withControlsShown(std::string text);

// Whether two names are one when the case of ASCII letters is ignored (as the game, and
// Windows, take its file names).
bool equalIgnoringAsciiCase(const std::string& a, const std::string& b);

}  // namespace orrel
