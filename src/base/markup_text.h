// Text as an XML or HTML document carries it, in an element or a quoted attribute: the four
// characters markup gives a meaning to ('&', '<', '>', '"') as their entities, and the control
// codes neither XML 1.0 nor a page can carry (all below U+0020 but tab and line feed) as
// U+FFFD. Every other byte, UTF-8 included, is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace orrel {

void appendMarkupText(std::string& out, std::string_view text);

std::string markupText(std::string_view text);

}  // namespace orrel
