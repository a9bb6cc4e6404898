// The file system of Windows: UTF-16 names, C runtime descriptors in binary mode (no CR LF
// translation, no stop at ^Z) read through their system handles, no buffering of our own for
// writing (a game file on disk is read through a buffer), and a file's identity from its volume
// serial number and file index, whatever spelling, case or link reached it.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/buffered_read_file.h"
#include "platform/file_system.h"
#include "platform/wide_text.h"

namespace orrel {

namespace {

// The C runtime's text for an error number; numbers it has no text for read "Unknown error".
std::string errorText(int errorNumber) {
  const char* text = std::strerror(errorNumber);
  if (text == nullptr || text[0] == '\0' || std::strncmp(text, "Unknown error", 13) == 0) {
    return "Unknown error";
  }
  return text;
}

// The system's own text for a Windows error, in the user's language, without its line end.
std::string systemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) {
    return "Windows error " + std::to_string(error);
  }
  std::wstring_view message(text, length);
  while (!message.empty() &&
         (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  std::string result = utf8FromWide(message);
  ::LocalFree(text);
  return result;
}

std::wstring widePath(const std::string& path) { return wideFromUtf8(path); }

// The path in full, from the root of its drive or share: a replacement is renamed over its target
// by a call that takes no path relative to the current folder. The path as given when the system
// cannot tell.
std::wstring fullWidePath(const std::wstring& path) {
  const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) {
    return path;
  }
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) {
    return path;
  }
  full.resize(length);
  return full;
}

// The C runtime's error number for a failed Windows call, for the calls that have no runtime form.
int errorNumberOf(DWORD windowsError) {
  switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EINVAL;
  }
}

bool isDirectory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// A disk file's or directory's volume and index; nothing for a device, a pipe or the console.
std::optional<FileIdentity> diskIdentity(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK ||
      ::GetFileInformationByHandle(handle, &information) == 0) {
    return std::nullopt;
  }
  return FileIdentity{static_cast<std::uint64_t>(information.dwVolumeSerialNumber),
                      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                          static_cast<std::uint64_t>(information.nFileIndexLow)};
}

// Devices (NUL, CON) have no file index; each such open gets an identity of its own, never equal
// to a disk file's.
FileIdentity identityOf(int fd) {
  static std::uint64_t nextDevice = 0;
  if (const std::optional<FileIdentity> identity = diskIdentity(handleOf(fd))) {
    return *identity;
  }
  return {~std::uint64_t{0}, nextDevice++};
}

// Opens with the C runtime in binary mode; a directory is refused as on POSIX.
int openBinary(const std::string& path, int flags, std::string& error) {
  const std::wstring wide = widePath(path);
  if (isDirectory(wide)) {
    error = errorText(EISDIR);
    return -1;
  }
  int fd = -1;
  const errno_t failure = ::_wsopen_s(&fd, wide.c_str(), flags | _O_BINARY | _O_NOINHERIT,
                                      _SH_DENYNO, _S_IREAD | _S_IWRITE);
  if (failure != 0 || fd < 0) {
    error = errorText(isDirectory(wide) ? EISDIR : failure);
    return -1;
  }
  return fd;
}

// The runtime's read and write take an int count; larger transfers go in pieces of this size.
constexpr unsigned kLargestTransfer = 1u << 30;

// A read refused by another program's lock on the range is tried again this often, this long
// apart: a second in all, while the game holds a record's lock for milliseconds.
constexpr int kLockedReadTries = 50;
constexpr DWORD kLockedReadPauseMilliseconds = 20;

class WindowsReadFile : public ReadFile {
 public:
  explicit WindowsReadFile(int fd) : fd_(fd), identity_(identityOf(fd)) {}
  ~WindowsReadFile() override { ::_close(fd_); }
  WindowsReadFile(const WindowsReadFile&) = delete;
  WindowsReadFile& operator=(const WindowsReadFile&) = delete;

  // Straight from the file's handle, so a failure keeps the system's own error. A range that
  // another program holds locked is tried again for a while first: the game locks a record
  // while it writes it, for milliseconds.
  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    error_.clear();
    const HANDLE handle = handleOf(fd_);
    int lockedTries = 0;
    std::size_t done = 0;
    while (done < count) {
      const std::size_t rest = count - done;
      const auto ask = static_cast<DWORD>(rest < kLargestTransfer ? rest : kLargestTransfer);
      DWORD got = 0;
      if (::ReadFile(handle, buffer + done, ask, &got, nullptr) == 0) {
        const DWORD failure = ::GetLastError();
        if (failure == ERROR_LOCK_VIOLATION && lockedTries < kLockedReadTries) {
          ++lockedTries;
          ::Sleep(kLockedReadPauseMilliseconds);
          continue;
        }
        // A pipe whose writer has gone has simply ended.
        if (failure != ERROR_BROKEN_PIPE && failure != ERROR_HANDLE_EOF) {
          error_ = systemErrorText(failure);
        }
        break;
      }
      if (got == 0) {
        break;
      }
      done += got;
    }
    return done;
  }

  const std::string& readError() const override { return error_; }

  bool seek(std::uint64_t offset) override {
    const HANDLE handle = handleOf(fd_);
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
      return false;  // a pipe or a device has no positions
    }
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) != 0;
  }

  FileIdentity identity() const override { return identity_; }

 private:
  int fd_;
  FileIdentity identity_;
  std::string error_;
};

class WindowsWriteFile : public WriteFile {
 public:
  WindowsWriteFile(int fd, bool emptiable)
      : fd_(fd), identity_(identityOf(fd)), emptiable_(emptiable) {}
  ~WindowsWriteFile() override {
    if (fd_ >= 0) {
      ::_close(fd_);
    }
  }
  WindowsWriteFile(const WindowsWriteFile&) = delete;
  WindowsWriteFile& operator=(const WindowsWriteFile&) = delete;

  FileIdentity identity() const override { return identity_; }

  bool truncate(std::string& error) override {
    // Only a disk file has contents to empty; a device (NUL, the console) has none.
    if (emptiable_ && ::GetFileType(handleOf(fd_)) == FILE_TYPE_DISK) {
      const errno_t failure = ::_chsize_s(fd_, 0);
      if (failure != 0) {
        error = errorText(failure);
        return false;
      }
    }
    return true;
  }

  bool write(std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const std::size_t rest = bytes.size() - done;
      const auto ask = static_cast<unsigned>(rest < kLargestTransfer ? rest : kLargestTransfer);
      const int put = ::_write(fd_, bytes.data() + done, ask);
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
    if (fd >= 0 && ::_close(fd) != 0) {
      error_ = errorText(errno);
      return false;
    }
    return fd >= 0;
  }

  const std::string& writeError() const override { return error_; }

 protected:
  // A writer whose file is opened later (it has no descriptor yet).
  WindowsWriteFile() : fd_(-1), emptiable_(true) {}

  int fd_;
  FileIdentity identity_;
  bool emptiable_;
  std::string error_;
};

// The replacements not yet renamed into place, as the console's Ctrl+C and Ctrl+Break handler
// finds them (it runs in a thread of its own): the file's full name and, while it is open, its
// handle. A slot is filled before its file is created and emptied once the file is renamed or
// removed, so a run ended by Ctrl+C in between leaves nothing behind.
struct PendingReplacement {
  bool armed = false;
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::wstring path;
};
PendingReplacement pendingReplacements[4];
CRITICAL_SECTION pendingLock;

// Marks every replacement not yet in place for deletion (an open one as its handle closes, when
// the process ends; a closed one at once), then lets the default handling end the process.
BOOL WINAPI removeReplacementsOnBreak(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    ::EnterCriticalSection(&pendingLock);
    for (PendingReplacement& pending : pendingReplacements) {
      if (!pending.armed) {
        continue;
      }
      FILE_DISPOSITION_INFO disposition{TRUE};
      if (pending.handle == INVALID_HANDLE_VALUE ||
          ::SetFileInformationByHandle(pending.handle, FileDispositionInfo, &disposition,
                                       sizeof disposition) == 0) {
        ::DeleteFileW(pending.path.c_str());
      }
    }
    // Held until the process has ended, so the run cannot rename one of them meanwhile.
  }
  return FALSE;
}

void removeReplacementsOnBreaks() {
  static bool installed = false;
  if (!installed) {
    installed = true;
    ::InitializeCriticalSection(&pendingLock);
    ::SetConsoleCtrlHandler(removeReplacementsOnBreak, TRUE);
  }
}

// A new file beside its target, renamed over it once closed: until then the target keeps its
// earlier contents whole, and a replacement given up (a failed write, a run that ends, Ctrl+C)
// is removed. Its name is short and of one length whatever the target's.
// It is made whole (its names held) before the file itself is created, so that nothing is
// allocated between the creation and the moment the replacement owns the file: running out of
// memory never leaves one behind.
class WindowsReplacementFile : public WindowsWriteFile {
 public:
  WindowsReplacementFile(std::wstring target, bool replacing)
      : target_(std::move(target)), replacing_(replacing) {}
  ~WindowsReplacementFile() override {
    closeFile();
    if (created_ && !renamed_) {
      ::DeleteFileW(pending_->path.c_str());
    }
    disarm();
  }
  WindowsReplacementFile(const WindowsReplacementFile&) = delete;
  WindowsReplacementFile& operator=(const WindowsReplacementFile&) = delete;

  // Creates the file as `path` (its name held before the file exists); the C runtime's error
  // number when that fails, else 0.
  errno_t create(const std::wstring& path) {
    // Only this thread changes a slot that is not armed, and the handler reads armed ones only.
    for (PendingReplacement& slot : pendingReplacements) {
      if (!slot.armed) {
        pending_ = &slot;
        break;
      }
    }
    if (pending_ == nullptr) {
      return EMFILE;
    }
    pending_->path = path;  // may throw; nothing is made yet
    pending_->handle = INVALID_HANDLE_VALUE;
    ::EnterCriticalSection(&pendingLock);
    pending_->armed = true;
    ::LeaveCriticalSection(&pendingLock);
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD failure = ::GetLastError();
      disarm();
      // A new name that cannot be made is the folder's doing: it may not be written, or lies on
      // a disk that is write-protected.
      refusedByFolder_ = failure == ERROR_ACCESS_DENIED || failure == ERROR_WRITE_PROTECT;
      return failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS
                 ? EEXIST
                 : errorNumberOf(failure);
    }
    created_ = true;
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
      ::CloseHandle(handle);
      return EMFILE;
    }
    ::EnterCriticalSection(&pendingLock);
    pending_->handle = handle;
    ::LeaveCriticalSection(&pendingLock);
    identity_ = identityOf(fd_);
    return 0;
  }

  // Whether the folder refused the new file (see create).
  bool refusedByFolder() const { return refusedByFolder_; }

  // Flushed to the disk before it takes the target's place (a new file is also renamed through
  // to the disk): a power failure then finds either the earlier file or the whole new one.
  bool close() override {
    if (fd_ >= 0 && ::FlushFileBuffers(handleOf(fd_)) == 0) {
      error_ = systemErrorText(::GetLastError());
      closeFile();
      return false;
    }
    if (!closeFile()) {
      return false;
    }
    // An earlier file is replaced so that it keeps its attributes and its access control list
    // (the permissions); a new one is the replacement renamed.
    const std::wstring& temporary = pending_->path;
    renamed_ =
        replacing_
            ? ::ReplaceFileW(target_.c_str(), temporary.c_str(), nullptr, 0, nullptr, nullptr) != 0
            : ::MoveFileExW(temporary.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (renamed_) {
      disarm();
    } else {
      error_ = errorText(errorNumberOf(::GetLastError()));
    }
    return renamed_;
  }

 private:
  // Closes the file, telling the Ctrl+C handler it is closed; false when closing fails.
  bool closeFile() {
    if (fd_ < 0) {
      return false;
    }
    ::EnterCriticalSection(&pendingLock);
    if (pending_ != nullptr) {
      pending_->handle = INVALID_HANDLE_VALUE;
    }
    const bool closed = WindowsWriteFile::close();
    ::LeaveCriticalSection(&pendingLock);
    return closed;
  }
  // Gives the slot back (the file is in place, removed, or was never made).
  void disarm() {
    if (pending_ != nullptr) {
      ::EnterCriticalSection(&pendingLock);
      pending_->armed = false;
      ::LeaveCriticalSection(&pendingLock);
      pending_ = nullptr;
    }
  }

  std::wstring target_;
  bool replacing_;
  PendingReplacement* pending_ = nullptr;
  bool created_ = false;
  bool renamed_ = false;
  bool refusedByFolder_ = false;
};

HANDLE standardHandle(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

class WindowsFileSystem : public FileSystem {
 public:
  // A directory written with a trailing separator ("C:\\GAMES\\KV\\") is found too. Its identity
  // and what it is come from a handle that asks for no access (directories open too).
  EntryStatus entryStatus(const std::string& path) override {
    const std::wstring wide = widePath(path);
    EntryStatus status;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    const DWORD attributesFailure = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
    const HANDLE handle =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD failure = attributesFailure != 0 ? attributesFailure : ::GetLastError();
      if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Found, but not to be opened even so: what the attributes say it is.
        status.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::directory
                                                                   : EntryKind::regularFile;
        return status;
      }
      const int errorNumber = errorNumberOf(failure);
      status.lookUpFailed = errorNumber != ENOENT;
      status.error = errorNumber != EINVAL ? errorText(errorNumber) : systemErrorText(failure);
      return status;
    }
    const DWORD type = ::GetFileType(handle);
    status.identity = diskIdentity(handle);
    ::CloseHandle(handle);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      status.kind = EntryKind::directory;
    } else if (type == FILE_TYPE_DISK) {
      status.kind = EntryKind::regularFile;
    } else {
      // The null device answers to NUL in every folder, with any extension ("NUL", "nul.txt").
      const std::string name = splitPath(path).name;
      const std::wstring device = wideFromUtf8(name.substr(0, name.find('.')));
      status.kind = type == FILE_TYPE_CHAR && ::CompareStringOrdinal(device.c_str(), -1, L"NUL", -1,
                                                                     TRUE) == CSTR_EQUAL
                        ? EntryKind::nullDevice
                        : EntryKind::other;
    }
    return status;
  }

  std::vector<std::string> listDirectory(const std::string& directory) override {
    std::vector<std::string> names;
    std::wstring pattern = widePath(directory);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' &&
        pattern.back() != L':') {
      pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
      return names;
    }
    do {
      names.push_back(utf8FromWide(entry.cFileName));
    } while (::FindNextFileW(search, &entry) != 0);
    ::FindClose(search);
    return names;
  }

  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& error) override {
    const int fd = openBinary(path, _O_RDONLY, error);
    if (fd < 0) {
      return nullptr;
    }
    auto file = std::make_unique<WindowsReadFile>(fd);
    const __int64 size = ::_filelengthi64(fd);
    if (::GetFileType(handleOf(fd)) == FILE_TYPE_DISK && size >= 0) {
      return readThroughBuffer(std::move(file), static_cast<std::uint64_t>(size));
    }
    return file;
  }

  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& error) override {
    const int fd = openBinary(path, _O_WRONLY | _O_CREAT, error);
    if (fd < 0) {
      return nullptr;
    }
    return std::make_unique<WindowsWriteFile>(fd, true);
  }

  // Symbolic links ask for a privilege that ordinary accounts lack; the system follows any there
  // is when a file is opened, and its identity is what the run compares.
  std::vector<std::string> linkChain(const std::string& path) override { return {path}; }

  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               ReplacementFailure& failure) override {
    const PathParts parts = splitPath(target);
    const std::wstring wideTarget = fullWidePath(widePath(target));
    const DWORD found = ::GetFileAttributesW(wideTarget.c_str());
    // A file that could not be written in place is not replaced either.
    if (found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_READONLY) != 0) {
      failure.errorText = errorText(EACCES);
      return nullptr;
    }
    removeReplacementsOnBreaks();
    for (unsigned attempt = 0;; ++attempt) {
      const unsigned long long mixed =
          (static_cast<unsigned long long>(::GetCurrentProcessId()) << 20) ^
          static_cast<unsigned long long>(::GetTickCount64()) ^ (attempt * 0x9e3779b97f4a7c15ull);
      char name[24];
      std::snprintf(name, sizeof name, ".orrel-%010llx", mixed & 0xffffffffffull);
      const std::wstring temporary = fullWidePath(widePath(parts.directory + name));
      auto file =
          std::make_unique<WindowsReplacementFile>(wideTarget, found != INVALID_FILE_ATTRIBUTES);
      const errno_t refused = file->create(temporary);
      if (refused == 0) {
        return file;
      }
      if (refused != EEXIST || attempt >= 100) {
        failure.byFolder = file->refusedByFolder();
        file.reset();  // removed before the text is made
        failure.errorText = errorText(refused);
        return nullptr;
      }
    }
  }

  std::optional<FileIdentity> standardStreamIdentity(StandardStream stream) override {
    return diskIdentity(standardHandle(stream));
  }

  // A second descriptor on the stream's open file shares its position: the output continues
  // where the console lines stopped. The console flushes every line, so nothing of its own is
  // waiting to be written behind the output's back.
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& error) override {
    const int fd = ::_dup(::_fileno(stream == StandardStream::output ? stdout : stderr));
    if (fd < 0) {
      error = errorText(errno);
      return nullptr;
    }
    ::_setmode(fd, _O_BINARY);
    return std::make_unique<WindowsWriteFile>(fd, false);
  }
};

}  // namespace

bool namesEqualIgnoringCase(const std::string& a, const std::string& b) {
  const std::wstring first = wideFromUtf8(a);
  const std::wstring second = wideFromUtf8(b);
  return ::CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

FileSystem& nativeFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace orrel
