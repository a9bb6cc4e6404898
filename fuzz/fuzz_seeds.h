// The fuzzer's seed corpus: small games from the fixture builder that between them reach every
// phase of a run, each with the exit status it must give.
#pragma once

#include <string>
#include <vector>

#include "fuzz_input.h"

namespace orrel::fuzz {

struct Seed {
  std::string name;
  FuzzCase fuzzCase;
  int expectedStatus = 0;
};

std::vector<Seed> seedCorpus();

}  // namespace orrel::fuzz
