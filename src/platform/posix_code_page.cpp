#include "platform/code_page.h"

namespace orrel {

// A POSIX system keeps no DOS code page of its own.
std::optional<CodePageText> inDosCodePage(std::string_view /*text*/) { return std::nullopt; }

}  // namespace orrel
