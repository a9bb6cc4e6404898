// Writes the typed export of every fuzz input whose run succeeds, so that the schema's own
// validator can check them all: orrel_fuzz_exports OUTPUT INPUT_DIRECTORY...
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "fixture/game_builder.h"
#include "fuzz_input.h"
#include "fuzz_run.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orrel_fuzz_exports OUTPUT INPUT_DIRECTORY...\n");
    return 2;
  }
  try {
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    int inputs = 0;
    int written = 0;
    for (int k = 2; k < argc; ++k) {
      // An argument that is not a directory is passed over without a message and adds nothing to
      // either count.
      if (!std::filesystem::is_directory(argv[k])) {
        continue;
      }
      // Only the directory's own entries are visited; files in its subdirectories are not read.
      for (const auto& entry : std::filesystem::directory_iterator(argv[k])) {
        if (!entry.is_regular_file()) {
          continue;
        }
        // Counted before the run, so the total printed at the end includes the inputs that gave no
        // export.
        ++inputs;
        const std::vector<std::uint8_t> bytes = orrel::fixture::readFileBytes(entry.path());
        std::string violation;
        // The last argument asks for the typed export, which is off by default.
        const orrel::fuzz::FuzzRun run = orrel::fuzz::runFuzzCase(
            orrel::fuzz::decodeFuzzInput(bytes.data(), bytes.size()), violation, true);
        if (run.status != 0 || !run.exportExists) {
          continue;
        }
        // The suffix is added to the whole file name, not put in place of an extension: "a.bin"
        // and "a.txt" become "a.bin.json" and "a.txt.json" and stay apart.
        std::ofstream out(output / (entry.path().filename().string() + ".json"),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(run.exportDocument.data()),
                  static_cast<std::streamsize>(run.exportDocument.size()));
        if (!out) {
          std::fprintf(stderr, "orrel_fuzz_exports: cannot write into %s\n", argv[1]);
          return 1;
        }
        ++written;
      }
    }
    std::printf("%d of %d inputs wrote an export into %s\n", written, inputs, argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_fuzz_exports: %s\n", error.what());
    return 1;
  }
  return 0;
}
