// How far apart two short texts are, for pointing a person at what they probably meant: the
// number of single-byte edits (a byte put in, taken out or changed, or two neighbours swapped)
// that turn one into the other, with ASCII letters compared without case.
#pragma once

#include <cstddef>
#include <string_view>

namespace orrel {

std::size_t editDistanceIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace orrel
