// The system's own 8-bit code pages. Windows has one for programs written for DOS and the
// console (the OEM code page); other systems have none and leave that choice to the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/code_page_text.h"

namespace orrel {

// Text (UTF-8, as wide_text.h keeps it) in the system's DOS code page, character for character,
// with no look-alike put in place of a character the code page lacks: "?" stands for it and the
// text is incomplete. Nothing on a system without a DOS code page.
std::optional<CodePageText> inDosCodePage(std::string_view text);

// Bytes of the system's DOS code page as text (UTF-8); nothing on a system without one.
std::optional<std::string> fromDosCodePage(std::string_view bytes);

#ifdef _WIN32
// The same in a given Windows code page (as GetConsoleOutputCP names one).
CodePageText inCodePage(unsigned codePage, std::string_view text);
#endif

}  // namespace orrel
