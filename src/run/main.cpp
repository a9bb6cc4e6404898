// ORREL: writes the capture of one Kelvaro trader's screens from the game's data files.
#include <csignal>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "run/failure.h"
#include "run/run.h"

namespace {

// A reader that has gone (a pipe closed early) or a file-size limit would otherwise end the
// process by a signal, silently and with the progress lines lost. Ignored, each makes the
// write fail instead, and the run reports it like any other failed write.
void failWritesInsteadOfSignals() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  failWritesInsteadOfSignals();
  orrel::TerminalConsole console;
  try {
    const std::unique_ptr<orrel::FileSystem> fileSystem = orrel::makeNativeFileSystem();
    orrel::SystemClock clock;
    orrel::Platform platform{console, *fileSystem, clock};
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return orrel::runOrrel(arguments, platform);
  } catch (const std::bad_alloc&) {
    console.writeErr(orrel::kOutOfMemoryMessage);
    return orrel::kExitFailure;
  }
}
