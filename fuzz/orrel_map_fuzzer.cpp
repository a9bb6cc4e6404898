// libFuzzer entry for the map: every input is one whole run (see fuzz_input.h), and when it
// completes, the same run drawing the map, the drawing or the page.
#include <cstdio>
#include <cstdlib>

#include "fuzz_run.h"

// A run with the map must end within this: the layout's work is bounded so that any game is
// drawn in well under a second by the release program; this leaves room for the sanitizers and
// a busy machine while catching any work that grows without bound.
constexpr double kMapSecondsLimit = 5.0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string violation = orrel::fuzz::checkFuzzMap(data, size, kMapSecondsLimit);
  if (!violation.empty()) {
    std::fprintf(stderr, "orrel map fuzz: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
