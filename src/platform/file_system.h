// The file-system seam: the handful of calls the run makes, so a whole run can be driven
// in-process and faults can be injected. Every failure carries the platform's text for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrel {

// Names one file independently of the path used to reach it (device and inode on POSIX).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class ReadFile {
 public:
  virtual ~ReadFile() = default;
  // Reads up to count bytes, retrying short transfers; returns how many arrived. Fewer than
  // count means the end of the file, or a read error when readError says one.
  virtual std::size_t read(std::uint8_t* buffer, std::size_t count) = 0;
  // The platform's text for the error that cut the last read short; empty when that read
  // delivered everything or stopped at the end of the file.
  virtual const std::string& readError() const = 0;
  // Moves to an absolute byte position; false when the platform refuses.
  virtual bool seek(std::uint64_t offset) = 0;
  virtual FileIdentity identity() const = 0;
};

class WriteFile {
 public:
  virtual ~WriteFile() = default;
  virtual FileIdentity identity() const = 0;
  // Empties the file; false with errorText when that fails.
  virtual bool truncate(std::string& errorText) = 0;
  // Writes every byte or returns false.
  virtual bool write(std::string_view bytes) = 0;
  virtual bool flush() = 0;
  virtual bool close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Whether path names an existing entry (following links); errorText says why not.
  virtual bool exists(const std::string& path, std::string& errorText) = 0;
  // The names of a directory's entries ("" is the current directory); empty when unreadable.
  virtual std::vector<std::string> listDirectory(const std::string& directory) = 0;
  // Opens a regular file (or a device) read-only and untranslated. A directory is refused.
  virtual std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) = 0;
  // Opens or creates a file for writing without emptying it, so its identity can be checked
  // before anything in it changes.
  virtual std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) = 0;
  // The identity of the entry path names (a file or a directory, following links), asking for
  // no access to it; nothing when the path names nothing that can be examined.
  virtual std::optional<FileIdentity> identify(const std::string& path) = 0;
  // The identity of the open file that standard output writes; nothing when there is none.
  virtual std::optional<FileIdentity> standardOutputIdentity() = 0;
  // A writer on that very open file, at its current position, so what it writes follows the
  // console lines already there. It is never emptied.
  virtual std::unique_ptr<WriteFile> openStandardOutput(std::string& errorText) = 0;
};

// The platform's own file system.
std::unique_ptr<FileSystem> makeNativeFileSystem();

}  // namespace orrel
