// libFuzzer entry: every input is one whole run (see fuzz_input.h), checked twice. The map is
// fuzzed by a target of its own (orrel_map_fuzzer.cpp), so that whole runs keep their pace.
#include <cstdio>
#include <cstdlib>

#include "fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string violation = orrel::fuzz::checkFuzzInput(data, size);
  if (!violation.empty()) {
    std::fprintf(stderr, "orrel fuzz: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
