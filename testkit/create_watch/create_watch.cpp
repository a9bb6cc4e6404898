// Preloaded into the real program (LD_PRELOAD) by the tests and tools that stop a run at the
// moment a new file of its own exists: every open that creates a file exclusively (O_CREAT with
// O_EXCL, as a replacement is made) is passed on to the C library, and then, once it succeeded:
// - ORREL_CREATE_LOG names a file that gets one line "MODE NAME" (the new file's permissions in
//   octal, as created, and the name asked for);
// - ORREL_PAUSE_AT_CREATE_MS makes the process wait that many milliseconds (a slow disk);
// - ORREL_SIGNAL_AT_CREATE=N with ORREL_SIGNAL=S sends signal S to the process itself at the
//   N-th such creation (counting from 1), as a Ctrl+C or a kill at that moment would.
// Besides, ORREL_SYNC_LOG names a file that gets a line for every flush to the disk and every
// rename, in the order made: "fsync NAME" (the final name of the file or directory flushed) and
// "rename FROM TO" (the names given).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned long creations = 0;

long setting(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}

void afterExclusiveCreate(int fd, const char* path) {
  const int savedErrno = errno;
  ++creations;
  if (const char* log = std::getenv("ORREL_CREATE_LOG")) {
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
      const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (out >= 0) {
        char line[4200];
        const int length = std::snprintf(line, sizeof line, "%o %s\n",
                                         static_cast<unsigned>(status.st_mode & 07777), path);
        if (length > 0) {
          [[maybe_unused]] const ssize_t written =
              ::write(out, line, static_cast<std::size_t>(length));
        }
        ::close(out);
      }
    }
  }
  if (const long pause = setting("ORREL_PAUSE_AT_CREATE_MS"); pause > 0) {
    const timespec wait{pause / 1000, (pause % 1000) * 1000000};
    ::nanosleep(&wait, nullptr);
  }
  if (static_cast<long>(creations) == setting("ORREL_SIGNAL_AT_CREATE")) {
    ::kill(::getpid(), static_cast<int>(setting("ORREL_SIGNAL")));
  }
  errno = savedErrno;
}

void noteInSyncLog(const char* what, const char* first, const char* second) {
  const char* log = std::getenv("ORREL_SYNC_LOG");
  if (log == nullptr) {
    return;
  }
  const int savedErrno = errno;
  const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out >= 0) {
    char line[8400];
    const int length = std::snprintf(line, sizeof line, "%s %s%s%s\n", what, first,
                                     second != nullptr ? " " : "", second != nullptr ? second : "");
    if (length > 0) {
      [[maybe_unused]] const ssize_t written =
          ::write(out, line,
                  static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length)
                                                                 : sizeof line - 1);
    }
    ::close(out);
  }
  errno = savedErrno;
}

// The final name of what a descriptor is open on.
void noteFlush(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4200] = {};
  const ssize_t length = ::readlink(link, target, sizeof target - 1);
  if (length <= 0) {
    return;
  }
  const char* slash = std::strrchr(target, '/');
  noteInSyncLog("fsync", slash != nullptr && slash[1] != '\0' ? slash + 1 : target, nullptr);
}

bool createsExclusively(int flags) { return (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0; }

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenAt = int (*)(int, const char*, int, ...);
using Open = int (*)(const char*, int, ...);

int watchedOpenAt(const char* name, int directory, const char* path, int flags, mode_t mode) {
  static const OpenAt real = next<OpenAt>(name);
  const int fd = real(directory, path, flags, mode);
  if (fd >= 0 && createsExclusively(flags)) {
    afterExclusiveCreate(fd, path);
  }
  return fd;
}

int watchedOpen(const char* name, const char* path, int flags, mode_t mode) {
  static const Open real = next<Open>(name);
  const int fd = real(path, flags, mode);
  if (fd >= 0 && createsExclusively(flags)) {
    afterExclusiveCreate(fd, path);
  }
  return fd;
}

mode_t modeArgument(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

}  // namespace

extern "C" {

int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = next<Fsync>("fsync");
  const int result = real(fd);
  if (result == 0) {
    noteFlush(fd);
  }
  return result;
}

int renameat(int from, const char* oldName, int to, const char* newName) {
  using RenameAt = int (*)(int, const char*, int, const char*);
  static const RenameAt real = next<RenameAt>("renameat");
  const int result = real(from, oldName, to, newName);
  if (result == 0) {
    noteInSyncLog("rename", oldName, newName);
  }
  return result;
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return watchedOpenAt("openat", directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return watchedOpenAt("openat64", directory, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return watchedOpen("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return watchedOpen("open64", path, flags, mode);
}

}  // extern "C"
