// Names compared as a file system that ignores case compares them: Unicode's simple case
// folding, one code point for one (so "CAFÉ" and "café", "ẞ" and "ß" fold alike; "ß" and "ss"
// do not).
#pragma once

#include <string>
#include <string_view>

namespace orrel {

// The code point code folds to (itself when it has no folding).
char32_t simpleCaseFold(char32_t code);

// The UTF-8 text with every code point folded; text that is not strict UTF-8 with its ASCII
// letters folded and every other byte kept.
std::string caseFoldedUtf8(std::string_view text);

}  // namespace orrel
