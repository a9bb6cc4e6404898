/*
 * Decides on colour from a terminal flag and two settings; an empty NO_COLOR counts as unset.
 */
#include "platform/console.h"

namespace orrel {

bool coloursWanted(bool streamIsTerminal, const char* noColorValue, const char* termValue) {
  const bool dumb = termValue != nullptr && std::string_view(termValue) == "dumb";
  return streamIsTerminal && (noColorValue == nullptr || noColorValue[0] == '\0') && !dumb;
}

}  // namespace orrel
