// The file system of a POSIX platform: plain descriptors, no buffering of our own (every piece
// written is handed to the system at once), and nothing that can block on a special file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
        return false;
      }
      done += static_cast<std::size_t>(put);
    }
    return true;
  }

  // Every write goes straight to the system, so there is nothing held back to flush.
  bool flush() override { return fd_ >= 0; }

  bool close() override {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int fd_;
  FileIdentity identity_;
  bool regular_;
};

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
    return std::make_unique<PosixReadFile>(fd, identityOf(status));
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

  std::optional<FileIdentity> standardOutputIdentity() override {
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0) {
      return std::nullopt;
    }
    return identityOf(status);
  }

  // A second descriptor on standard output's open file shares its position: the capture
  // continues where the console lines stopped. The console flushes every line, so nothing of
  // its own is waiting to be written behind the capture's back.
  std::unique_ptr<WriteFile> openStandardOutput(std::string& error) override {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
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

std::unique_ptr<FileSystem> makeNativeFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace orrel
