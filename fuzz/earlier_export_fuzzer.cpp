// libFuzzer entry: every input is the bytes of an earlier export (see earlier_export_fuzz.h).
#include <cstdio>
#include <cstdlib>

#include "earlier_export_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string violation = orrel::fuzz::checkEarlierExportInput(data, size);
  if (!violation.empty()) {
    std::fprintf(stderr, "orrel earlier export fuzz: %s\n", violation.c_str());
    std::abort();
  }
  return 0;
}
