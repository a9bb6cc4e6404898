/*
 * Loads a game's files into the in-memory file system and keeps a second copy of each, so that
 * after a run changedFile can compare the two and name the first that differs or is gone.
 */
#include "support/memory_game.h"

#include <algorithm>

namespace orrel::testkit {

MemoryGame::MemoryGame(std::string directory) : directory_(std::move(directory)) {
  if (!directory_.empty()) {
    files.addDirectory(directory_);
  }
}

void MemoryGame::add(const std::string& name, std::vector<std::uint8_t> bytes) {
  // Copies the bytes for the later comparison before the next line moves them away; in the other
  // order the copy would be empty.
  originals_.emplace_back(directory_ + name, bytes);
  files.addFile(directory_ + name, std::move(bytes));
}

void MemoryGame::addGame(const fixture::GameBuilder& game) {
  for (const GameFile file : fixture::kReadingOrder) {
    add(fixture::fileName(file), game.contents(file));
  }
}

std::string MemoryGame::path(GameFile file) const { return directory_ + fixture::fileName(file); }

bool MemoryGame::holds(const std::string& path) const {
  return std::any_of(originals_.begin(), originals_.end(),
                     [&path](const auto& original) { return original.first == path; });
}

std::string MemoryGame::changedFile() const {
  for (const auto& [path, bytes] : originals_) {
    const MemoryFileSystem::Entry* now = files.find(path);
    if (now == nullptr || now->bytes != bytes) {
      return path;
    }
  }
  return "";
}

}  // namespace orrel::testkit
