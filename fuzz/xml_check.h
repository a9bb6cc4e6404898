// Whether a text is a well-formed XML document, as a reader of the map's SVG needs it: one root
// element, every element closed in order, attributes quoted and unique, references that name
// a character or one of the five predefined entities, no "<" or bare "&" in text or values,
// and nothing but characters XML allows (strict UTF-8, no control codes but tab and line ends).
#pragma once

#include <string>
#include <string_view>

namespace orrel::fuzz {

// "" when the document is well-formed, otherwise what is wrong and where.
std::string xmlFault(std::string_view document);

}  // namespace orrel::fuzz
