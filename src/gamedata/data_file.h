// Finding and opening one of the game's data files by its 8.3 name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "gamedata/game_files.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

// The data files a run opened: their directory as given ("" is the current one), their names
// and the identities of the files opened (no capture file may be one of them).
struct OpenedDataFiles {
  std::string directory;
  std::vector<std::string> names;
  std::vector<FileIdentity> identities;
};

// What the reading phase carries from file to file: where the files are, the platform it reads
// them through, and the files opened so far.
struct ReadingContext {
  FileSystem& fileSystem;
  Console& console;
  std::string dataDirectory;
  OpenedDataFiles opened;
};

// Whether writing path would change a game file or put a new one in its way: path is one of
// the files opened, or it lies in the data directory under one of the data file names in any
// case (the next run would read KVDATA.DAT beside kvdata.dat as the game's data).
bool isGameFilePath(FileSystem& fileSystem, const OpenedDataFiles& opened, const std::string& path);
// The same, for a path whose identity (nothing: no file there) the caller has looked up.
bool isGameFilePath(FileSystem& fileSystem, const OpenedDataFiles& opened, const std::string& path,
                    const std::optional<FileIdentity>& identity);
bool isOpenedGameFile(const OpenedDataFiles& opened, const FileIdentity& identity);

// The path of data file NAME in dataDirectory ("" is the current directory): dataDirectory +
// NAME when that entry exists; otherwise the first entry, in byte order, whose name equals
// NAME ignoring ASCII case; otherwise dataDirectory + NAME.
std::string resolveDataPath(FileSystem& fileSystem, const std::string& dataDirectory,
                            const std::string& name);

// Opens one of the game's files, notes its identity and prints "Reading %s\r\n" with the path
// opened, the one resolveDataPath names (found with no look-up before the open when the exact
// name is there). On failure the run ends with the file's open-failure message (filled with the
// data directory and the file's name) and the system error.
std::unique_ptr<ReadFile> openDataFile(ReadingContext& context, GameFile file);

// Ends the run with the "Ran out of data" message of a read that came up short; where a read
// error cut it short, the system's text for that error follows as the system error line.
[[noreturn]] void failShortRead(const ReadFile& file, std::string message);

}  // namespace orrel
