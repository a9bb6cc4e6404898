// The real program started as a child process (POSIX), with the edges a shell or the system can
// give it: its standard streams sent anywhere or closed, resource limits, its environment, and
// its clock frozen.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orrel::testkit {

// The library that stops a child's clock, loaded into it directly (never through the faketime
// wrapper, which refuses a process number that an earlier process left its files under); empty
// when it is not installed.
std::string faketimeLibrary();
bool faketimeInstalled();

// The words that start a shell command line (runBinary's prefix) with the clock stopped at
// `seconds` in time zone `zone`: env, the zone, the settings of the library and the library.
// The monotonic clock keeps running, so that timed waits (an emulator's, a sanitizer's) end.
std::string frozenClockPrefix(std::int64_t seconds, const std::string& zone);

// The library leaves a semaphore and a shared memory object named after each process it was
// loaded into that ended by exec or _exit (an emulator, wine, a shell): removes those of every
// process that has gone.
void removeFrozenClockLeftovers();

struct Pipe {
  Pipe();
  ~Pipe();
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void closeRead();
  void closeWrite();
  int read = -1;
  int write = -1;
};

// Shown a stream's text so far after every read, and whenever nothing has arrived for a few
// seconds, with whether it has gone quiet.
using ArrivalHook = std::function<void(const std::string& text, bool quiet)>;

// How the child is started: where its standard output and standard error go (a descriptor
// given, or else a pipe read back), which standard streams it is started without, its limits,
// its environment, and whether its clock is frozen at the tests' default instant in UTC.
struct ChildSetup {
  explicit ChildSetup(std::vector<std::string> programArguments)
      : arguments(std::move(programArguments)) {}
  std::vector<std::string> arguments;
  std::optional<int> out;
  std::optional<int> err;
  bool errToOut = false;
  std::vector<int> closed;  // of 0, 1 and 2: closed before the program starts
  std::optional<rlim_t> addressSpace;
  std::optional<rlim_t> fileSize;
  // Set to be ignored before the program starts, as a caller (nohup, a shell's background job)
  // may leave them.
  std::vector<int> ignoredSignals;
  // Run as this user and group alone (no other groups), where this process may (as the
  // superuser); ignored otherwise.
  std::optional<std::pair<uid_t, gid_t>> user;
  bool frozenClock = false;
  // Set in the child besides TZ=UTC0 and NO_COLOR=1 (LD_PRELOAD after faketime's, when both).
  std::vector<std::pair<std::string, std::string>> environment;
  // Shown the child's standard output as it arrives, when that goes to a pipe.
  ArrivalHook whileRunning;
};

struct ChildOutcome {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended the child
  std::string out;  // what arrived on the pipes, when the streams went to pipes
  std::string err;  // without the hint line, which is kept apart as in RunOutcome
  std::string hint{};
};

// Files made (or emptied) to be a child's standard streams, closed when this goes.
class ChildFiles {
 public:
  ChildFiles() = default;
  ~ChildFiles();
  ChildFiles(const ChildFiles&) = delete;
  ChildFiles& operator=(const ChildFiles&) = delete;
  // The descriptor of path, opened for writing and emptied.
  int create(const std::string& path);

 private:
  std::vector<int> descriptors_;
};

// Starts the real program with setup and waits for it.
ChildOutcome runChild(const ChildSetup& setup);

// A file that starts `program`, one of this build's own programs, when a shell or a script
// runs it by its path with arguments: the program itself, or where the tests run under an
// emulator, a script made in `directory` that starts the emulator with the program and those
// arguments.
std::string childExecutable(const std::string& program, const std::filesystem::path& directory);

}  // namespace orrel::testkit
#endif
