// A file system held in memory, for runs that must be fast (the fuzzer, the truncation sweep)
// or must fail where a real disk will not (a read error after a good open, a write refused at
// the n-th piece).
//
// Paths are plain strings: "game/KVDATA.DAT" is the entry KVDATA.DAT of directory "game". A
// directory exists when it was added or when some file lies under it. Names resolve as on the
// platform the tests run on: on Windows "\" separates too, a run of separators counts as one,
// and case is ignored ("GAME\KVDATA.DAT" is "game/KVDATA.DAT"); entries keep the spelling they
// were added with.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace orrel::testkit {

// A file written in memory: keeps every piece as written, and fails where it is told to. On its
// own it keeps the bytes itself; opened through a MemoryFileSystem it also writes them into that
// file system's entry and notes each piece there.
class MemoryWriteFile : public WriteFile {
 public:
  MemoryWriteFile() = default;
  MemoryWriteFile(FileIdentity identity, std::vector<std::uint8_t>* entryBytes,
                  std::vector<std::string>* piecesNoted)
      : identity_(identity), entryBytes_(entryBytes), piecesNoted_(piecesNoted) {}

  FileIdentity identity() const override { return identity_; }
  bool truncate(std::string& errorText) override;
  bool write(std::string_view piece) override;
  bool close() override {
    if (failClose) {
      error_ = kFailedWriteText;
    }
    return !failClose;
  }
  const std::string& writeError() const override { return error_; }

  // The system's text a failure told to happen gives.
  static constexpr const char* kFailedWriteText = "Input/output error";

  std::string bytes;
  std::vector<std::string> pieces;
  std::optional<std::size_t> failAtWrite;  // the 0-based write that fails, storing nothing
  // The 0-based write that stores its piece and still reports a failure, as a system that took
  // the bytes but could not confirm them (a network file system) does.
  std::optional<std::size_t> failAfterWrite;
  bool failClose = false;

 private:
  FileIdentity identity_{~0ull, ~0ull};
  std::vector<std::uint8_t>* entryBytes_ = nullptr;
  std::vector<std::string>* piecesNoted_ = nullptr;
  std::string error_;
};

class MemoryFileSystem : public FileSystem {
 public:
  struct Entry {
    std::string path;  // as added
    std::vector<std::uint8_t> bytes;
    std::uint64_t inode = 0;
    // Reads deliver at most this many bytes from the start of the file, then stop short: as at
    // the end of the file when readFailure is empty, otherwise as a disk error with that text.
    std::optional<std::size_t> readableBytes;
    std::string readFailure;
    bool seekFails = false;
    bool readOnly = false;  // opening it for writing is refused, as on a read-only disk
  };

  void addFile(const std::string& path, std::vector<std::uint8_t> bytes);
  void addDirectory(const std::string& path);
  Entry& file(const std::string& path) { return files_.at(key(path)); }
  const Entry* find(const std::string& path) const;

  EntryStatus entryStatus(const std::string& path) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override;
  // No links lie in memory.
  std::vector<std::string> linkChain(const std::string& path) override { return {path}; }
  // Kept apart from the target's entry until it is closed, then put in its place whole.
  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               ReplacementFailure& failure) override;
  // No standard stream lies in memory: an output is never the console's file.
  std::optional<FileIdentity> standardStreamIdentity(StandardStream) override {
    return std::nullopt;
  }
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& errorText) override;

  // Faults for the next capture opened for writing: the 0-based write that fails (storing
  // nothing, or after storing its piece), and whether closing it fails.
  std::optional<std::size_t> failWriteAt;
  std::optional<std::size_t> failAfterWriteAt;
  bool failClose = false;

  // Every path opened for reading or writing, in order, and the pieces each write delivered.
  std::vector<std::string> readsOpened;
  std::vector<std::string> writesOpened;
  std::vector<std::string> piecesWritten;

 private:
  bool isDirectory(const std::string& path) const;
  // Whether a file can be made at path: its directory exists and it is no directory itself.
  bool canHoldFile(const std::string& path, std::string& errorText) const;
  // The form under which the platform takes two spellings of a path for the same entry.
  static std::string key(const std::string& path);

  std::map<std::string, Entry> files_;  // by key
  std::set<std::string> directories_;
  std::uint64_t nextInode_ = 1;
};

}  // namespace orrel::testkit
