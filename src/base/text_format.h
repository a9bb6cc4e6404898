// printf-style formatting into a std::string of whatever length the text needs.
#pragma once

#include <string>

namespace orrel {

#if defined(__GNUC__) || defined(__clang__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
formatText(const char* format, ...);

}  // namespace orrel
