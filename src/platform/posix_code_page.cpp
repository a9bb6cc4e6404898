#include "platform/code_page.h"

namespace orrel {

// A POSIX system keeps no DOS code page of its own.
std::optional<CodePageText> inDosCodePage(std::string_view /*text*/) { return std::nullopt; }

std::optional<std::string> fromDosCodePage(std::string_view /*bytes*/) { return std::nullopt; }

}  // namespace orrel
