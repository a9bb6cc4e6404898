// A game's data files loaded into an in-memory file system, and the check that a run left every
// one of them as it was loaded. The truncation sweep, the fault tests and the fuzz harness all
// run over one of these.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixture/game_builder.h"
#include "support/memory_file_system.h"

namespace orrel::testkit {

class MemoryGame {
 public:
  // The files go under `directory` ("game/"; "" for the current directory).
  explicit MemoryGame(std::string directory = "game/");

  // One file, under directory + name.
  void add(const std::string& name, std::vector<std::uint8_t> bytes);
  // The six files of a built game under their upper-case names.
  void addGame(const fixture::GameBuilder& game);

  // directory + the file's upper-case name.
  std::string path(GameFile file) const;
  // Whether `path` is one of the game files loaded.
  bool holds(const std::string& path) const;
  // The first game file a run changed or removed, or "" when every one is as it was loaded.
  std::string changedFile() const;

  MemoryFileSystem files;

 private:
  std::string directory_;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> originals_;
};

}  // namespace orrel::testkit
