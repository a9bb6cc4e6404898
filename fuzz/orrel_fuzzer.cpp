// libFuzzer entry: every input is one whole run (see fuzz_input.h), checked twice, and for a
// share of the inputs whose run completes, a third time drawing the map.
#include <cstdio>
#include <cstdlib>

#include "fuzz_run.h"

// A run with the map must end within this: the layout's work is bounded so that any game is
// drawn in well under a second by the release program; this leaves room for the sanitizers and
// a busy machine while catching any work that grows without bound.
constexpr double kMapSecondsLimit = 5.0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string violation =
      orrel::fuzz::checkFuzzInput(data, size, orrel::fuzz::MapDrawing::aShare, kMapSecondsLimit);
  if (!violation.empty()) {
    std::fprintf(stderr, "orrel fuzz: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
