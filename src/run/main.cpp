// ORREL: writes the capture of one Kelvaro trader's screens from the game's data files.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "base/failure.h"
#include "run/run.h"

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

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

// Memory kept back from the start so that a failed allocation can still be reported as one.
// Throwing std::bad_alloc needs a little memory of its own; the C++ runtime keeps a pool for
// that, but under a tight enough limit even the pool cannot be made, and the throw would end
// the process with an abort. The first failure releases this reserve, so the throw finds room,
// and the run reports the failure at its top as usual.
void* allocationReserve = nullptr;
constexpr std::size_t kAllocationReserveBytes = 64 * 1024;

void onAllocationFailure() {
  if (allocationReserve != nullptr) {
    std::free(allocationReserve);
    allocationReserve = nullptr;
    throw std::bad_alloc();
  }
  // Nothing left to throw with (the reserve could not be made, or is spent): report from here.
  // Console lines and capture pieces are all written through already, so ending at once loses
  // nothing.
  std::fputs(orrel::kOutOfMemoryMessage, stderr);
  std::fflush(stderr);
  std::_Exit(orrel::kExitFailure);
}

// Runs ORREL over the platform's own console, file system and clock, with the arguments that
// `arguments` gives (made inside the run, so that running out of memory there is reported too).
int runWith(const orrel::ArgumentSource& arguments) {
  // Before anything is opened, so that no file of the run can take a standard stream's place.
  orrel::openMissingStandardStreams();
  failWritesInsteadOfSignals();
  allocationReserve = std::malloc(kAllocationReserveBytes);
  std::set_new_handler(onAllocationFailure);
  orrel::TerminalConsole console;
  orrel::SystemClock clock;
  orrel::Platform platform{console, orrel::nativeFileSystem(), clock};
  return orrel::runOrrel(arguments, platform);
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; they are kept in the form that gives every file
// name back unchanged (the trader name is converted to the console's code page later).
int wmain(int argc, wchar_t** argv) {
  return runWith([argc, argv] {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
      arguments.push_back(orrel::utf8FromWide(argv[i]));
    }
    return arguments;
  });
}
#else
int main(int argc, char** argv) {
  return runWith(
      [argc, argv] { return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc); });
}
#endif
