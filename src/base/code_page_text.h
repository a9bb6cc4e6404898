// Text turned into the bytes of an 8-bit code page (the DOS code page of the game's names, the
// code page of a Windows console), which may lack some of its characters.
#pragma once

#include <string>

namespace orrel {

struct CodePageText {
  std::string bytes;     // "?" stands for each character the code page lacks
  bool complete = true;  // false when some character had no byte of its own
};

}  // namespace orrel
