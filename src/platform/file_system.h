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

#include "platform/path_rules.h"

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

// A file open for writing. Every write is handed to the system before it returns: nothing is
// held back, so there is nothing to flush.
class WriteFile {
 public:
  virtual ~WriteFile() = default;
  virtual FileIdentity identity() const = 0;
  // Empties the file; false with errorText when that fails.
  virtual bool truncate(std::string& errorText) = 0;
  // Writes every byte or returns false.
  virtual bool write(std::string_view bytes) = 0;
  // Closes the file; for a replacement (below), then puts it in its target's place. False when
  // either fails, and a replacement is then removed, its target left as it was.
  virtual bool close() = 0;
  // The system's text for the write, close or replacement that failed; empty before a failure
  // or when the system gave no reason.
  virtual const std::string& writeError() const = 0;
};

// What a path names, following links. The null device (/dev/null, NUL) discards what it is given,
// so any number of outputs may write to it.
enum class EntryKind { none, regularFile, directory, nullDevice, other };

// The two standard streams a file of the run may turn out to be.
enum class StandardStream { output, error };

// What a look-up of a path found, following links: its kind, its identity, and when nothing
// was found, the system's text for why. A look-up that fails for any other reason than that
// nothing is there (a link loop, a chain of links too long, a folder that may not be searched)
// says so: such a name is never taken for a new file.
struct EntryStatus {
  EntryKind kind = EntryKind::none;  // none when nothing was found
  // The entry's identity; nothing when none was found or it has none (a device on Windows).
  std::optional<FileIdentity> identity;
  std::string error;          // the system's text when nothing was found; empty otherwise
  bool lookUpFailed = false;  // nothing was found for another reason than that nothing is there
  bool exists() const { return kind != EntryKind::none; }
};

// Why no replacement could be made: the system's text, and whether the target's folder is the
// cause (it does not let the runner make a file in it, or rename one over the target there).
struct ReplacementFailure {
  std::string errorText;
  bool byFolder = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // What path names (a file, a directory or a device, following links), asking for no access to
  // it: one look-up answers every question the run asks of a name.
  virtual EntryStatus entryStatus(const std::string& path) = 0;
  // The names of a directory's entries ("" is the current directory); empty when unreadable.
  virtual std::vector<std::string> listDirectory(const std::string& directory) = 0;
  // Opens a regular file (or a device) read-only and untranslated. A directory is refused.
  virtual std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) = 0;
  // Opens or creates a file for writing without emptying it, so its identity can be checked
  // before anything in it changes.
  virtual std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) = 0;
  // The paths an open of path passes through: path itself, then, while the last one is a
  // symbolic link, what it names (a relative link read from the link's own directory), whether
  // or not that exists. Ends after a bounded number of links, as the system's own open does.
  virtual std::vector<std::string> linkChain(const std::string& path) = 0;
  // A new, empty file beside target (in its directory, under a name of its own) that close()
  // flushes to the disk and renames over target, flushing the directory after. It keeps what
  // the earlier file had that a replacement can keep: its permissions (never set-user-ID or
  // set-group-ID) and, where the system lets the runner give it, its group. Destroyed unclosed,
  // it is removed. Whether the folder lets the runner make it and rename it over target is
  // found out before it is made.
  virtual std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                                       ReplacementFailure& failure) = 0;
  // The identity of the open file a standard stream writes; nothing when there is none.
  virtual std::optional<FileIdentity> standardStreamIdentity(StandardStream stream) = 0;
  // A writer on that very open file, at its current position, so what it writes follows the
  // console lines already there. It is never emptied.
  virtual std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                        std::string& errorText) = 0;
};

// The platform's own file system (it holds nothing, so making it allocates nothing).
FileSystem& nativeFileSystem();

}  // namespace orrel
