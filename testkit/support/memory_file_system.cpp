/*
 * Keeps files as entries in a map under a normalised form of their path, and hands out readers and
 * writers that work directly on those entries. A reader refers to its entry and a writer holds
 * pointers to the entry's bytes and to the shared list of pieces, so the file system must outlive
 * both. Faults come from two places: read faults and the read-only mark sit on the entry, while
 * write faults sit on the file system and are copied into a writer when it is opened. A
 * replacement instead collects its bytes apart and reaches the map only on close.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "support/test_platform.h"

namespace orrel::testkit {

namespace {

// A lone "/" keeps its slash, since without it the root would turn into the empty path, which
// means the current directory here.
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

#ifdef _WIN32
constexpr bool kBackslashSeparates = true;
#else
constexpr bool kBackslashSeparates = false;
#endif

// Reads through a reference to the map's entry, not a copy. A std::map does not move its elements
// when others are added, so the reference holds, and a change to the entry's bytes shows in a
// reader already open.
class MemoryReadFile : public ReadFile {
 public:
  explicit MemoryReadFile(const MemoryFileSystem::Entry& entry) : entry_(entry) {}

  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    error_.clear();
    // With 10 bytes, readableBytes 6 and reads of 4, the first read gives 4, the second gives 2
    // and sets the error, and the third gives 0 with the error again.
    const std::size_t end =
        std::min(entry_.bytes.size(), entry_.readableBytes.value_or(entry_.bytes.size()));
    // A seek may have put the position past the end; testing that first keeps the unsigned
    // subtraction from wrapping round.
    const std::size_t n =
        position_ >= end ? 0 : std::min(count, static_cast<std::size_t>(end - position_));
    if (n > 0) {
      std::memcpy(buffer, entry_.bytes.data() + position_, n);
    }
    position_ += n;
    // Only a read cut short while the file still has bytes left is a failure. A short read at the
    // true end leaves the error empty, which is how a caller tells the two apart.
    if (n < count && position_ < entry_.bytes.size()) {
      error_ = entry_.readFailure;
    }
    return n;
  }

  const std::string& readError() const override { return error_; }

  bool seek(std::uint64_t offset) override {
    if (entry_.seekFails) {
      return false;
    }
    position_ = offset;
    return true;
  }

  FileIdentity identity() const override { return {0, entry_.inode}; }

 private:
  const MemoryFileSystem::Entry& entry_;
  std::uint64_t position_ = 0;
  std::string error_;
};

}  // namespace

// The noted pieces stay, so the numbering that picks the failing write runs on across a
// truncation.
bool MemoryWriteFile::truncate(std::string&) {
  bytes.clear();
  if (entryBytes_ != nullptr) {
    entryBytes_->clear();
  }
  return true;
}

bool MemoryWriteFile::write(std::string_view piece) {
  // Before the piece is stored, the number of pieces is the 0-based number of this write. A
  // refused write adds no piece, so trying again meets the same failure.
  if (failAtWrite && *failAtWrite == pieces.size()) {
    error_ = kFailedWriteText;
    return false;
  }
  pieces.emplace_back(piece);
  bytes += piece;
  if (entryBytes_ != nullptr) {
    entryBytes_->insert(entryBytes_->end(), piece.begin(), piece.end());
  }
  if (piecesNoted_ != nullptr) {
    piecesNoted_->emplace_back(piece);
  }
  // The piece is stored by now, so the count is one past this write's number: with failAfterWrite
  // 0 the first write leaves one piece and reports failure, and the second succeeds.
  if (failAfterWrite && *failAfterWrite + 1 == pieces.size()) {
    error_ = kFailedWriteText;
    return false;
  }
  return true;
}

std::string MemoryFileSystem::key(const std::string& path) {
  if (!kBackslashSeparates && !kFileNamesIgnoreCase) {
    return path;
  }
  // On Windows "game\\Kvdata.dat" becomes "GAME/KVDATA.DAT". Only the letters a to z are folded;
  // other bytes pass through. The backslash is turned before the test for a repeated separator, so
  // mixed runs collapse too.
  std::string result;
  for (char c : path) {
    if (kBackslashSeparates && c == '\\') {
      c = '/';
    }
    if (kFileNamesIgnoreCase && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    if (kBackslashSeparates && c == '/' && !result.empty() && result.back() == '/') {
      continue;
    }
    result += c;
  }
  return result;
}

void MemoryFileSystem::addFile(const std::string& path, std::vector<std::uint8_t> bytes) {
  // Adding a path again reuses its entry: bytes, spelling and inode are replaced, while the fault
  // settings and the read-only mark stay as they were.
  Entry& entry = files_[key(path)];
  entry.path = path;
  entry.bytes = std::move(bytes);
  entry.inode = nextInode_++;
}

void MemoryFileSystem::addDirectory(const std::string& path) {
  directories_.insert(withoutTrailingSlash(key(path)));
}

const MemoryFileSystem::Entry* MemoryFileSystem::find(const std::string& path) const {
  const auto it = files_.find(key(path));
  return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::isDirectory(const std::string& path) const {
  const std::string name = withoutTrailingSlash(key(path));
  // The empty path and "." both stand for the current directory, which exists without being added.
  if (name.empty() || name == "." || directories_.count(name) != 0) {
    return true;
  }
  // The slash keeps "game" from being found through a file such as "game2/KVDATA.DAT".
  const std::string prefix = name + "/";
  return std::any_of(files_.begin(), files_.end(),
                     [&](const auto& file) { return file.first.rfind(prefix, 0) == 0; });
}

bool MemoryFileSystem::canHoldFile(const std::string& path, std::string& errorText) const {
  if (isDirectory(path)) {
    errorText = "Is a directory";
    return false;
  }
  const std::string name = key(path);
  const std::size_t slash = name.rfind('/');
  // A name without a slash lies in the current directory, so it has no parent to check.
  if (slash != std::string::npos && !isDirectory(name.substr(0, slash))) {
    errorText = "No such file or directory";
    return false;
  }
  return true;
}

std::vector<std::string> MemoryFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  // The directory is used as a bare prefix, so it must come with its closing separator, or be
  // empty for the current directory. Listing "game/" gives "A.DAT" for "game/A.DAT" but nothing
  // for "game/sub/B.DAT", as a further slash remains.
  const std::string inside = key(directory);
  for (const auto& [path, entry] : files_) {
    if (path.size() > inside.size() && path.rfind(inside, 0) == 0 &&
        path.find('/', inside.size()) == std::string::npos) {
      // The key may be shorter than the spelling where separators were merged, but those lie
      // before the name. Counting the name's length from the end therefore cuts the right part out
      // of the spelling.
      const std::size_t nameLength = path.size() - inside.size();
      names.push_back(entry.path.substr(entry.path.size() - nameLength));
    }
  }
  return names;
}

std::unique_ptr<ReadFile> MemoryFileSystem::openRead(const std::string& path,
                                                     std::string& errorText) {
  const auto it = files_.find(key(path));
  if (it == files_.end()) {
    errorText = isDirectory(path) ? "Is a directory" : "No such file or directory";
    return nullptr;
  }
  // Noted only once the file is found, so a failed open leaves no trace in the list.
  readsOpened.push_back(path);
  return std::make_unique<MemoryReadFile>(it->second);
}

std::unique_ptr<WriteFile> MemoryFileSystem::openWrite(const std::string& path,
                                                       std::string& errorText) {
  if (!canHoldFile(path, errorText)) {
    return nullptr;
  }
  const std::string name = key(path);
  // A missing file is made empty at once, before anything is written. An existing one keeps its
  // bytes, and writes add to their end unless the caller truncates first.
  if (files_.count(name) == 0) {
    addFile(path, {});
  }
  if (files_.at(name).readOnly) {
    errorText = "Read-only file system";
    return nullptr;
  }
  writesOpened.push_back(path);
  Entry& entry = files_.at(name);
  auto file =
      std::make_unique<MemoryWriteFile>(FileIdentity{0, entry.inode}, &entry.bytes, &piecesWritten);
  // The settings are copied, not cleared: a later change does not reach this writer, and files
  // opened afterwards get the same faults until the test resets them.
  file->failAtWrite = failWriteAt;
  file->failAfterWrite = failAfterWriteAt;
  file->failClose = failClose;
  return file;
}

EntryStatus MemoryFileSystem::entryStatus(const std::string& path) {
  EntryStatus status;
  if (const Entry* entry = find(path)) {
    status.kind = EntryKind::regularFile;
    status.identity = FileIdentity{0, entry->inode};
  } else if (isDirectory(path)) {
    // A directory has no entry of its own; its name, as the platform resolves it, stands for it.
    std::string name = withoutTrailingSlash(key(path));
    // Gives "" and "." one identity, as both name the current directory.
    if (name.empty()) {
      name = ".";
    }
    status.kind = EntryKind::directory;
    // Files carry 0 in the first place, directories 1 and replacements 2, so a hash that happens
    // to equal an inode cannot make two kinds look the same.
    status.identity = FileIdentity{1, std::hash<std::string>{}(name)};
  } else {
    status.error = "No such file or directory";
  }
  return status;
}

namespace {

// Holds what is written until it is closed, then puts it in the target's entry whole.
class MemoryReplacement : public WriteFile {
 public:
  MemoryReplacement(MemoryFileSystem& files, std::string target, FileIdentity identity)
      : files_(files), target_(std::move(target)), identity_(identity) {}
  FileIdentity identity() const override { return identity_; }
  bool truncate(std::string&) override { return true; }
  bool write(std::string_view bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
  }
  bool close() override {
    // Until this point the target keeps its old contents, and a replacement dropped without
    // closing never touches it. The bytes are moved out, so close belongs at the end, once.
    files_.addFile(target_, std::move(bytes_));
    return true;
  }
  const std::string& writeError() const override { return error_; }

 private:
  MemoryFileSystem& files_;
  std::string target_;
  FileIdentity identity_;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
};

}  // namespace

std::unique_ptr<WriteFile> MemoryFileSystem::createReplacement(const std::string& target,
                                                               ReplacementFailure& failure) {
  if (!canHoldFile(target, failure.errorText)) {
    return nullptr;
  }
  writesOpened.push_back(target);
  // The write faults and the list of pieces are not passed on; they apply to files from openWrite.
  return std::make_unique<MemoryReplacement>(*this, target, FileIdentity{2, nextInode_++});
}

std::unique_ptr<WriteFile> MemoryFileSystem::openStandardStream(StandardStream,
                                                                std::string& errorText) {
  errorText = "Bad file descriptor";
  return nullptr;
}

}  // namespace orrel::testkit
