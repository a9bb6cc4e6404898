// ORREL: writes the capture of one Kelvaro trader's screens from the game's data files.
#include <memory>
#include <string>
#include <vector>

#include "run/run.h"

int main(int argc, char** argv) {
  orrel::TerminalConsole console;
  const std::unique_ptr<orrel::FileSystem> fileSystem = orrel::makeNativeFileSystem();
  orrel::SystemClock clock;
  orrel::Platform platform{console, *fileSystem, clock};
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return orrel::runOrrel(arguments, platform);
}
