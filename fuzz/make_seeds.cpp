// Writes the fuzzers' seed corpora: orrel_make_fuzz_seeds DIRECTORY [EXPORT_DIRECTORY], the
// whole runs' into DIRECTORY and the earlier exports' into EXPORT_DIRECTORY.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "earlier_export_fuzz.h"
#include "fuzz_seeds.h"

// Encodes each seed case to the byte form the fuzzers take and stores it under the seed's name,
// then does the same for the export texts if a second directory is given. The first failure ends
// the run with status 1 and leaves the files already written in place; a wrong argument count
// gives 2 before anything is touched.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: orrel_make_fuzz_seeds DIRECTORY [EXPORT_DIRECTORY]\n");
    return 2;
  }
  try {
    const std::filesystem::path directory = argv[1];
    // Opening an ofstream creates no directories, so this comes first; a directory that already
    // exists is no error.
    std::filesystem::create_directories(directory);
    int written = 0;
    for (const orrel::fuzz::Seed& seed : orrel::fuzz::seedCorpus()) {
      const std::vector<std::uint8_t> bytes = orrel::fuzz::encodeFuzzInput(seed.fuzzCase);
      // Binary mode keeps bytes such as 0x0A from being translated on Windows, and truncation lets
      // a rerun replace longer old seeds.
      std::ofstream out(directory / seed.name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "orrel_make_fuzz_seeds: cannot write %s\n", seed.name.c_str());
        return 1;
      }
      ++written;
    }
    std::printf("%d seeds written to %s\n", written, argv[1]);
    if (argc == 3) {
      const std::filesystem::path exports = argv[2];
      std::filesystem::create_directories(exports);
      for (const auto& [name, text] : orrel::fuzz::earlierExportSeeds()) {
        std::ofstream out(exports / name, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
          std::fprintf(stderr, "orrel_make_fuzz_seeds: cannot write %s\n", name.c_str());
          return 1;
        }
      }
      std::printf("the earlier exports' seeds written to %s\n", argv[2]);
    }
  } catch (const std::exception& error) {
    // Directory creation reports failure by throwing, so it ends here rather than at the stream
    // checks.
    std::fprintf(stderr, "orrel_make_fuzz_seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
