// The file system of a POSIX platform: plain descriptors, no buffering of our own for writing
// (every piece written is handed to the system at once; a regular game file is read through a
// buffer), and nothing that can block on a special file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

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
// back on so reads and writes behave normally.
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
  const int current = ::fcntl(fd, F_GETFL);
  if (current >= 0) {
    ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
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

// A new file beside its target, renamed over it once closed: until then the target keeps its
// earlier contents whole, and a replacement given up (a failed write, a run that ends) is
// removed.
// It is made whole (its names held) before the file itself is created, so that nothing is
// allocated between the creation and the moment the replacement owns the file: running out of
// memory never leaves one behind.
class PosixReplacementFile : public PosixWriteFile {
 public:
  PosixReplacementFile(std::string temporary, std::string target)
      : PosixWriteFile(-1, {}, true),
        temporary_(std::move(temporary)),
        target_(std::move(target)) {}
  ~PosixReplacementFile() override {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (created_ && !renamed_) {
      ::unlink(temporary_.c_str());
    }
  }
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  // Creates the file, with the permissions of the file it will replace (when there is one);
  // false with errno set when that fails.
  bool create(const struct stat* replaced) {
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      return false;
    }
    created_ = true;
    struct stat status {};
    if (::fstat(fd_, &status) != 0 ||
        (replaced != nullptr && ::fchmod(fd_, replaced->st_mode & 07777) != 0)) {
      return false;
    }
    identity_ = identityOf(status);
    return true;
  }

  bool close() override {
    if (!PosixWriteFile::close()) {
      return false;
    }
    renamed_ = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!renamed_) {
      error_ = errorText(errno);
    }
    return renamed_;
  }

 private:
  std::string temporary_;
  std::string target_;
  bool created_ = false;
  bool renamed_ = false;
};

// A name for a replacement that no other file is likely to have: hidden, beside its target,
// telling which program left it should the machine stop before it is renamed.
std::string replacementName(const PathParts& target, unsigned attempt) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const auto mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                     (static_cast<unsigned long long>(::getpid()) << 20) ^ (attempt * 7919ull);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%llx", mixed & 0xffffffffffull);
  return target.directory + "." + target.name + ".orrel-" + suffix;
}

int descriptorOf(StandardStream stream) {
  return stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO;
}

class PosixFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path, std::string& error) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      error = errorText(errno);
      return false;
    }
    return true;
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

  std::optional<FileIdentity> identify(const std::string& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      return std::nullopt;
    }
    return identityOf(status);
  }

  EntryKind entryKind(const std::string& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      return EntryKind::none;
    }
    return S_ISREG(status.st_mode)   ? EntryKind::regularFile
           : S_ISDIR(status.st_mode) ? EntryKind::directory
                                     : EntryKind::other;
  }

  std::vector<std::string> linkChain(const std::string& path) override {
    // As many links as Linux follows in one open before it gives up with ELOOP.
    constexpr std::size_t kMostLinks = 40;
    std::vector<std::string> chain{path};
    while (chain.size() <= kMostLinks) {
      struct stat status {};
      if (::lstat(chain.back().c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        break;
      }
      char target[4096];
      const ssize_t length = ::readlink(chain.back().c_str(), target, sizeof target);
      if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
        break;  // unreadable, or longer than any path the system opens: the open will say
      }
      const std::string_view named(target, static_cast<std::size_t>(length));
      chain.push_back(named.front() == '/'
                          ? std::string(named)
                          : splitPath(chain.back()).directory + std::string(named));
    }
    return chain;
  }

  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               std::string& error) override {
    const PathParts parts = splitPath(target);
    struct stat found {};
    const bool replacing = ::stat(target.c_str(), &found) == 0;
    // A file that could not be written in place is not replaced either.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
      error = errorText(errno);
      return nullptr;
    }
    for (unsigned attempt = 0;; ++attempt) {
      auto file = std::make_unique<PosixReplacementFile>(replacementName(parts, attempt), target);
      if (file->create(replacing ? &found : nullptr)) {
        return file;
      }
      const int failure = errno;
      if (failure != EEXIST || attempt >= 100) {
        file.reset();  // removed before the text is made
        error = errorText(failure);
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

FileSystem& nativeFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orrel
