/*
 * Runs a program as a child process and reports what it wrote and how it ended. runChild builds
 * the command line, forks, arranges streams, environment, limits and user in the child before
 * exec, then reads the pipes to their end in the parent and reaps the child. Pipe and ChildFiles
 * own the descriptors involved and close them on destruction. The clock helpers find the library
 * to preload and clear up the shared memory entries left by processes that are gone.
 */
#include "support/child_process.h"

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/test_platform.h"

namespace orrel::testkit {

// The library that stops the child's clock, loaded into it directly: the faketime wrapper
// itself needs a file in shared memory, which a file-size limit refuses.
std::string faketimeLibrary() {
  // Looks exactly one directory below /usr/lib, and the first match wins. An entry that cannot be
  // examined counts as no match instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib")) {
    const std::filesystem::path candidate = entry.path() / "faketime" / "libfaketime.so.1";
    std::error_code ignored;
    if (std::filesystem::exists(candidate, ignored)) {
      return candidate.string();
    }
  }
  return "";
}

bool faketimeInstalled() { return !faketimeLibrary().empty(); }

// The zone goes in unquoted, so it has to be a single shell word. The %s format makes the library
// read FAKETIME as seconds since the epoch.
std::string frozenClockPrefix(std::int64_t seconds, const std::string& zone) {
  return "env TZ=" + zone + " FAKETIME=" + std::to_string(seconds) +
         " FAKETIME_FMT=%s DONT_FAKE_MONOTONIC=1 FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=" +
         faketimeLibrary();
}

void removeFrozenClockLeftovers() {
  // Named "sem.faketime_sem_PID" and "faketime_shm_PID" in /dev/shm.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
    const std::string name = entry.path().filename().string();
    for (const std::string_view prefix : {"sem.faketime_sem_", "faketime_shm_"}) {
      if (name.rfind(prefix, 0) != 0) {
        continue;
      }
      const std::string number = name.substr(prefix.size());
      std::error_code ignored;
      // For "faketime_shm_4242" the number is "4242", and the entry goes only if /proc/4242 does
      // not exist, so running processes keep theirs.
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
          !std::filesystem::exists("/proc/" + number, ignored)) {
        std::filesystem::remove(entry.path(), ignored);
      }
    }
  }
}

Pipe::Pipe() {
  int ends[2];
  // Close-on-exec keeps both ends out of the started program; the copies dup2 makes onto its
  // standard streams do not inherit the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  read = ends[0];
  write = ends[1];
}

Pipe::~Pipe() {
  closeRead();
  closeWrite();
}

// The -1 makes a second call, or the destructor after it, do nothing, so a descriptor number
// reused meanwhile is not closed by mistake.
void Pipe::closeRead() {
  if (read >= 0) {
    ::close(read);
  }
  read = -1;
}

void Pipe::closeWrite() {
  if (write >= 0) {
    ::close(write);
  }
  write = -1;
}

ChildFiles::~ChildFiles() {
  for (const int fd : descriptors_) {
    ::close(fd);
  }
}

int ChildFiles::create(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw std::runtime_error("open " + path);
  }
  // The descriptor stays owned by this object, so callers must not close it themselves.
  descriptors_.push_back(fd);
  return fd;
}

namespace {

// Reads until the end, showing `arrived` the text as it comes.
std::string drain(int fd, const ArrivalHook& arrived = {}) {
  std::string text;
  char buffer[4096];
  for (;;) {
    if (arrived) {
      pollfd waiting{fd, POLLIN, 0};
      // Zero means three seconds passed without data. The hook is told and the wait starts again;
      // silence alone never ends the loop.
      if (::poll(&waiting, 1, 3000) == 0) {
        arrived(text, true);
        continue;
      }
    }
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    if (arrived) {
      arrived(text, false);
    }
  }
}

// Reaches the caller as an ordinary exit status, also when changing the user failed.
constexpr int kExecFailed = 126;

}  // namespace

ChildOutcome runChild(const ChildSetup& setup) {
  std::vector<std::string> command = childCommand(ORREL_BINARY);
  const std::string frozenAt = std::to_string(testkit::kDefaultClock);
  const std::string library = setup.frozenClock ? faketimeLibrary() : "";
  command.insert(command.end(), setup.arguments.begin(), setup.arguments.end());
  // These pointers lead into the strings of `command`, which must not change from here until exec.
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  Pipe outPipe;
  Pipe errPipe;
  // A pipe whose stream goes elsewhere is still created; it reads as empty once its write end is
  // closed below.
  const int out = setup.out.value_or(outPipe.write);
  const int err = setup.errToOut ? out : setup.err.value_or(errPipe.write);
  const pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("fork");
  }
  if (pid == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // The child starts as a shell would start it, whatever this process has set.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    ::setenv("TZ", "UTC0", 1);
    ::setenv("NO_COLOR", "1", 1);
    if (!library.empty()) {
      ::setenv("LD_PRELOAD", library.c_str(), 1);
      ::setenv("FAKETIME_FMT", "%s", 1);
      ::setenv("FAKETIME", frozenAt.c_str(), 1);
      // Timed waits (an emulator's, a sanitizer's) keep their own clock running.
      ::setenv("DONT_FAKE_MONOTONIC", "1", 1);
      ::setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
    }
    for (const auto& [name, value] : setup.environment) {
      const char* earlier = name == "LD_PRELOAD" ? std::getenv("LD_PRELOAD") : nullptr;
      ::setenv(name.c_str(),
               earlier != nullptr ? (std::string(earlier) + ":" + value).c_str() : value.c_str(),
               1);
    }
    // Has to follow the dup2 calls, which would open these streams again.
    for (const int stream : setup.closed) {
      ::close(stream);
    }
    if (setup.addressSpace) {
      const rlimit limit{*setup.addressSpace, *setup.addressSpace};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (setup.fileSize) {
      const rlimit limit{*setup.fileSize, *setup.fileSize};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A child that a signal ends with a core dump leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (const int signal : setup.ignoredSignals) {
      std::signal(signal, SIG_IGN);
    }
    // Groups go first and the user last, since after setuid the process may no longer change its
    // groups.
    if (setup.user && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(setup.user->second) != 0 ||
         ::setuid(setup.user->first) != 0)) {
      ::_exit(kExecFailed);
    }
    ::execv(argv[0], argv.data());
    ::_exit(kExecFailed);
  }
  // While the parent held a write end, drain would never see the end of the stream.
  outPipe.closeWrite();
  errPipe.closeWrite();
  ChildOutcome outcome;
  outcome.out = drain(outPipe.read, setup.whileRunning);
  outcome.err = drain(errPipe.read);
  splitHint(outcome.err, outcome.hint);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Only after waitpid, because an unreaped child still has its /proc entry and its leftovers
  // would be kept.
  if (!library.empty()) {
    removeFrozenClockLeftovers();
  }
  outcome.exited = WIFEXITED(status);
  // An exit with 3 gives exited true and status 3; a SIGKILL gives false and 9.
  outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return outcome;
}

std::string childExecutable(const std::string& program, const std::filesystem::path& directory) {
  const std::vector<std::string> command = childCommand(program);
  if (command.size() == 1) {
    return program;
  }
  const std::filesystem::path script =
      directory / ("emulated-" + std::filesystem::path(program).filename().string());
  {
    // The inner scope closes the stream, so the script is completely written, and no longer open
    // for writing, before anything runs it.
    std::ofstream out(script, std::ios::binary);
    out << "#!/bin/sh\nexec " << childShellCommand(program) << " \"$@\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script.string();
}

}  // namespace orrel::testkit
#endif
