#include "platform/console.h"

namespace orrel {

bool coloursWanted(bool streamIsTerminal, const char* noColorValue) {
  return streamIsTerminal && (noColorValue == nullptr || noColorValue[0] == '\0');
}

}  // namespace orrel
