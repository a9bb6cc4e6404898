// The file system of a POSIX platform: plain descriptors, no buffering of our own for writing
// (every piece written is handed to the system at once; a regular game file is read through a
// buffer). A special file is opened without waiting for a partner (a FIFO without a writer), but
// reading one waits for its data, as any reader of a pipe does.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/case_folding.h"
#include "platform/buffered_read_file.h"
#include "platform/file_system.h"

namespace orrel {

namespace {

// The platform's text for an error number; numbers it has no text for read "Unknown error".
std::string errorText(int errorNumber) {
  const char* text = std::strerror(errorNumber);
  if (text == nullptr || std::strncmp(text, "Unknown error", 13) == 0) {
    return "Unknown error";
  }
  return text;
}

FileIdentity identityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// Opens without blocking (a FIFO with no writer must not hang the run), then turns blocking
// back on so reads and writes behave normally. A regular file never blocks, whatever the flag
// says, so it keeps the flag and is opened with no more calls than the open and its status.
int openNonBlocking(const std::string& path, int flags, std::string& error, struct stat& status) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = errorText(errno);
    return -1;
  }
  if (::fstat(fd, &status) != 0) {
    error = errorText(errno);
    ::close(fd);
    return -1;
  }
  if (S_ISDIR(status.st_mode)) {
    error = errorText(EISDIR);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    const int current = ::fcntl(fd, F_GETFL);
    if (current >= 0) {
      ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
    }
  }
  return fd;
}

class PosixReadFile : public ReadFile {
 public:
  PosixReadFile(int fd, FileIdentity identity) : fd_(fd), identity_(identity) {}
  ~PosixReadFile() override { ::close(fd_); }
  PosixReadFile(const PosixReadFile&) = delete;
  PosixReadFile& operator=(const PosixReadFile&) = delete;

  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    error_.clear();
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::read(fd_, buffer + done, count - done);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        error_ = errorText(errno);
      }
      if (got <= 0) {
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  const std::string& readError() const override { return error_; }

  bool seek(std::uint64_t offset) override {
    return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
  }

  FileIdentity identity() const override { return identity_; }

 private:
  int fd_;
  FileIdentity identity_;
  std::string error_;
};

class PosixWriteFile : public WriteFile {
 public:
  PosixWriteFile(int fd, FileIdentity identity, bool regular)
      : fd_(fd), identity_(identity), regular_(regular) {}
  ~PosixWriteFile() override {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  PosixWriteFile(const PosixWriteFile&) = delete;
  PosixWriteFile& operator=(const PosixWriteFile&) = delete;

  FileIdentity identity() const override { return identity_; }

  bool truncate(std::string& error) override {
    // Only a regular file has contents to empty; a device (a terminal, /dev/null) has none.
    if (regular_ && ::ftruncate(fd_, 0) != 0) {
      error = errorText(errno);
      return false;
    }
    return true;
  }

  bool write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        // A write that takes nothing without an error is a device that is full.
        error_ = errorText(put < 0 ? errno : ENOSPC);
        return false;
      }
      done += static_cast<std::size_t>(put);
    }
    return true;
  }

  bool close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) {
      error_ = errorText(errno);
      return false;
    }
    return fd >= 0;
  }

  const std::string& writeError() const override { return error_; }

 protected:
  int fd_;
  FileIdentity identity_;
  bool regular_;
  std::string error_;
};

// The replacements not yet renamed into place, as the signal handler below finds them: the
// directory each lies in (held open) and its name there. A slot is filled before its file is
// created and emptied once the file is renamed or removed, so a run ended by a signal in
// between leaves nothing behind.
constexpr std::size_t kReplacementNameLength = 17;  // ".orrel-" and ten hexadecimal digits
struct PendingReplacement {
  std::atomic<bool> armed{false};
  int directory = -1;
  char name[kReplacementNameLength + 1] = {};
};
PendingReplacement pendingReplacements[4];

// What a signal that ends the run does first: removes every replacement not yet in place
// (with calls that are safe in a signal handler only), then ends the process by the same
// signal, so its caller sees how it ended.
extern "C" void removeReplacementsAndEnd(int signal) {
  for (PendingReplacement& pending : pendingReplacements) {
    if (pending.armed.load()) {
      ::unlinkat(pending.directory, pending.name, 0);
    }
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as the handler returns
}

// Every signal whose default action ends the process (SIGKILL aside, which nothing can catch):
// from outside (Ctrl+C, kill, a closed terminal, a timer, a CPU limit, a power failure, a real-
// time signal) and from a fault of the program itself. SIGPIPE and SIGXFSZ are ignored by the
// run from its start, so that a write fails instead.
void forEachEndingSignal(void (*act)(int signal)) {
  for (const int signal : {SIGHUP,
                           SIGINT,
                           SIGQUIT,
                           SIGILL,
                           SIGTRAP,
                           SIGABRT,
                           SIGBUS,
                           SIGFPE,
                           SIGUSR1,
                           SIGSEGV,
                           SIGUSR2,
                           SIGPIPE,
                           SIGALRM,
                           SIGTERM,
                           SIGXCPU,
                           SIGXFSZ,
                           SIGVTALRM,
                           SIGPROF,
                           SIGSYS
#ifdef SIGPOLL
                           ,
                           SIGPOLL
#endif
#ifdef SIGPWR
                           ,
                           SIGPWR
#endif
#ifdef SIGSTKFLT
                           ,
                           SIGSTKFLT
#endif
       }) {
    act(signal);
  }
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    act(signal);
  }
#endif
}

// Those signals are given that handler once, when the first replacement is made, each only
// where it still has its default action: one the caller has set to be ignored stays ignored,
// and one that has a handler already (a sanitizer's) keeps it.
void removeReplacementsOnSignals() {
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  forEachEndingSignal([](int signal) {
    struct sigaction ours {};
    ours.sa_handler = removeReplacementsAndEnd;
    ::sigfillset(&ours.sa_mask);  // no second signal interrupts the removal
    struct sigaction earlier {};
    if (::sigaction(signal, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_DFL &&
        (earlier.sa_flags & SA_SIGINFO) == 0) {
      ::sigaction(signal, &ours, nullptr);
    }
  });
}

// A flush that the file system has no use for (a file of a special kind, or one that keeps
// nothing on a disk) is no failure.
bool flushNotSupported(int errorNumber) {
  return errorNumber == EINVAL || errorNumber == ENOTSUP || errorNumber == EOPNOTSUPP;
}

// The permissions a file made by open(..., 0666) would get: what the process's mask leaves.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// A new file beside its target, renamed over it once closed: until then the target keeps its
// earlier contents whole, and a replacement given up (a failed write, a run that ends, a signal
// that ends it) is removed.
// Its name is short and of one length whatever the target's, and it is made, renamed and
// removed relative to the target's directory (held open), so that any target name or path the
// system takes can be replaced. It is created readable by its owner alone and only then given
// its final permissions (the earlier file's, or those of a new file), so that a private export
// is never readable by others, not even while it is written.
// It is made whole (its names held) before the file itself is created, so that nothing is
// allocated between the creation and the moment the replacement owns the file: running out of
// memory never leaves one behind.
class PosixReplacementFile : public PosixWriteFile {
 public:
  PosixReplacementFile(int directory, std::string targetName)
      : PosixWriteFile(-1, {}, true), directory_(directory), targetName_(std::move(targetName)) {}
  ~PosixReplacementFile() override {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (created_ && !renamed_) {
      ::unlinkat(directory_, pending_->name, 0);
    }
    disarm();
    ::close(directory_);
  }
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  // Whether the file was made (a failure of create() after that is no failure of the folder).
  bool made() const { return created_; }

  // Creates the file under a new name, to end with the permissions of the file it will replace
  // (when there is one); false with errno set when that fails.
  bool create(const struct stat* replaced, unsigned attempt) {
    pending_ = freeSlot();
    if (pending_ == nullptr) {
      errno = EMFILE;
      return false;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                       (static_cast<unsigned long long>(::getpid()) << 20) ^
                       (attempt * 0x9e3779b97f4a7c15ull);
    std::snprintf(pending_->name, sizeof pending_->name, ".orrel-%010llx", mixed & 0xffffffffffull);
    pending_->directory = directory_;
    pending_->armed.store(true);
    fd_ = ::openat(directory_, pending_->name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                   0600);
    if (fd_ < 0) {
      disarm();
      return false;
    }
    created_ = true;
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
      return false;
    }
    // The earlier file's group where the runner may give it (a member of that group, or the
    // superuser); otherwise the one the folder gives new files. Changed while the file is still
    // private, before its permissions are widened.
    if (replaced != nullptr && status.st_gid != replaced->st_gid &&
        ::fchown(fd_, static_cast<uid_t>(-1), replaced->st_gid) == 0) {
      status.st_gid = replaced->st_gid;
    }
    // The earlier file's permissions, without the bits that would run it as its owner or group
    // (the runner now owns it) and without the sticky bit.
    const mode_t wanted = replaced != nullptr ? replaced->st_mode & 0777 : newFileMode();
    if ((status.st_mode & 07777) != wanted && ::fchmod(fd_, wanted) != 0) {
      return false;
    }
    identity_ = identityOf(status);
    return true;
  }

  // Flushed to the disk before it is renamed, and the folder after: a power failure then finds
  // either the earlier file or the whole new one, on every file system, never an empty file.
  bool close() override {
    if (fd_ >= 0 && ::fsync(fd_) != 0 && !flushNotSupported(errno)) {
      error_ = errorText(errno);
      return false;
    }
    if (!PosixWriteFile::close()) {
      return false;
    }
    renamed_ = ::renameat(directory_, pending_->name, directory_, targetName_.c_str()) == 0;
    if (!renamed_) {
      error_ = errorText(errno);
      return false;
    }
    disarm();
    // The directory held only names files; it is opened for reading to be flushed, where the
    // runner may read it (a folder it may write but not read keeps the rename unflushed).
    const int folder = ::openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      const bool flushed = ::fsync(folder) == 0 || flushNotSupported(errno);
      const int failure = errno;
      ::close(folder);
      if (!flushed) {
        error_ = errorText(failure);
        return false;
      }
    }
    return true;
  }

 private:
  static PendingReplacement* freeSlot() {
    for (PendingReplacement& slot : pendingReplacements) {
      if (!slot.armed.load()) {
        return &slot;
      }
    }
    return nullptr;
  }
  // Gives the slot back (the file is in place, removed, or was never made).
  void disarm() {
    if (pending_ != nullptr) {
      pending_->armed.store(false);
      pending_ = nullptr;
    }
  }

  int directory_;
  std::string targetName_;
  PendingReplacement* pending_ = nullptr;
  bool created_ = false;
  bool renamed_ = false;
};

// A directory is held only to name files in it; where the system can, without asking to read it.
#ifdef O_PATH
constexpr int kDirectoryHandleFlags = O_PATH;
#else
constexpr int kDirectoryHandleFlags = O_RDONLY;
#endif

int descriptorOf(StandardStream stream) {
  return stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO;
}

class PosixFileSystem : public FileSystem {
 public:
  EntryStatus entryStatus(const std::string& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      const int failure = errno;
      EntryStatus none;
      none.error = errorText(failure);
      none.lookUpFailed = failure != ENOENT;
      return none;
    }
    EntryStatus found;
    found.kind = kindOf(status);
    found.identity = identityOf(status);
    return found;
  }

  std::vector<std::string> listDirectory(const std::string& directory) override {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
      return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
      names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
  }

  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& error) override {
    struct stat status {};
    const int fd = openNonBlocking(path, O_RDONLY, error, status);
    if (fd < 0) {
      return nullptr;
    }
    auto file = std::make_unique<PosixReadFile>(fd, identityOf(status));
    if (S_ISREG(status.st_mode)) {
      return readThroughBuffer(std::move(file), static_cast<std::uint64_t>(status.st_size));
    }
    return file;
  }

  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& error) override {
    struct stat status {};
    const int fd = openNonBlocking(path, O_WRONLY | O_CREAT, error, status);
    if (fd < 0) {
      return nullptr;
    }
    return std::make_unique<PosixWriteFile>(fd, identityOf(status), S_ISREG(status.st_mode));
  }

  static EntryKind kindOf(const struct stat& status) {
    if (S_ISCHR(status.st_mode)) {
      struct stat null {};
      return ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
                     null.st_rdev == status.st_rdev
                 ? EntryKind::nullDevice
                 : EntryKind::other;
    }
    return S_ISREG(status.st_mode)   ? EntryKind::regularFile
           : S_ISDIR(status.st_mode) ? EntryKind::directory
                                     : EntryKind::other;
  }

  std::vector<std::string> linkChain(const std::string& path) override {
    // As many links as Linux follows in one open before it gives up with ELOOP.
    constexpr std::size_t kMostLinks = 40;
    constexpr std::size_t kLongestLinkTarget = 4096;
    std::vector<std::string> chain{path};
    while (chain.size() <= kMostLinks) {
      struct stat status {};
      if (::lstat(chain.back().c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        break;
      }
      // Room for the longest path the system opens, taken only for a link: a frame that held
      // it would push every call below it onto one more page of stack in every run.
      std::string target(kLongestLinkTarget, '\0');
      const ssize_t length = ::readlink(chain.back().c_str(), target.data(), target.size());
      if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        break;  // unreadable, or longer than any path the system opens: the open will say
      }
      const std::string_view named(target.data(), static_cast<std::size_t>(length));
      chain.push_back(named.front() == '/'
                          ? std::string(named)
                          : splitPath(chain.back()).directory + std::string(named));
    }
    return chain;
  }

  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               ReplacementFailure& failure) override {
    const PathParts parts = splitPath(target);
    struct stat found {};
    const bool replacing = ::stat(target.c_str(), &found) == 0;
    // A file that could not be written in place is not replaced either.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
      failure.errorText = errorText(errno);
      return nullptr;
    }
    removeReplacementsOnSignals();
    for (unsigned attempt = 0;; ++attempt) {
      const int directory = ::open(parts.directory.empty() ? "." : parts.directory.c_str(),
                                   kDirectoryHandleFlags | O_DIRECTORY | O_CLOEXEC);
      if (directory < 0) {
        failure.errorText = errorText(errno);
        return nullptr;
      }
      // In a folder with the sticky bit (as /tmp has) only a file's owner, the folder's owner
      // or the superuser may rename over the file: found out before anything is written.
      struct stat folder {};
      if (replacing && ::fstat(directory, &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
          ::geteuid() != 0 && found.st_uid != ::geteuid() && folder.st_uid != ::geteuid()) {
        ::close(directory);
        failure.errorText = errorText(EPERM);
        failure.byFolder = true;
        return nullptr;
      }
      auto file = std::make_unique<PosixReplacementFile>(directory, parts.name);
      if (file->create(replacing ? &found : nullptr, attempt)) {
        return file;
      }
      const int refused = errno;
      const bool made = file->made();
      if (refused != EEXIST || attempt >= 100) {
        file.reset();  // removed before the text is made
        failure.errorText = errorText(refused);
        // A new name that cannot be made is the folder's doing: it may not be written (or lies
        // on a disk that is read-only).
        failure.byFolder = !made && (refused == EACCES || refused == EPERM || refused == EROFS);
        return nullptr;
      }
    }
  }

  std::optional<FileIdentity> standardStreamIdentity(StandardStream stream) override {
    struct stat status {};
    if (::fstat(descriptorOf(stream), &status) != 0) {
      return std::nullopt;
    }
    return identityOf(status);
  }

  // A second descriptor on the stream's open file shares its position: the output continues
  // where the console lines stopped. The console flushes every line, so nothing of its own is
  // waiting to be written behind the output's back.
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& error) override {
    const int fd = ::fcntl(descriptorOf(stream), F_DUPFD_CLOEXEC, 0);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
      error = errorText(errno);
      if (fd >= 0) {
        ::close(fd);
      }
      return nullptr;
    }
    return std::make_unique<PosixWriteFile>(fd, identityOf(status), false);
  }
};

}  // namespace

bool namesEqualIgnoringCase(const std::string& a, const std::string& b) {
  return caseFoldedUtf8(a) == caseFoldedUtf8(b);
}

FileSystem& nativeFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orrel
