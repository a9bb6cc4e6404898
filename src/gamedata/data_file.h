// Finding and opening one of the game's data files by its 8.3 name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

// The six files a run reads, and the identities of those it opened (no capture file may be
// one of them).
struct OpenedDataFiles {
  std::vector<FileIdentity> identities;
};

// The path of data file NAME in dataDirectory ("" is the current directory): dataDirectory +
// NAME when that entry exists; otherwise the first entry, in byte order, whose name equals
// NAME ignoring ASCII case; otherwise dataDirectory + NAME.
std::string resolveDataPath(FileSystem& fileSystem, const std::string& dataDirectory,
                            const std::string& name);

// Opens data file NAME and prints "Reading %s\r\n" with the path opened. On failure the run
// ends with openFailureFormat (one "%s", filled with dataDirectory + NAME) and the system error.
std::unique_ptr<ReadFile> openDataFile(FileSystem& fileSystem, Console& console,
                                       const std::string& dataDirectory, const std::string& name,
                                       const char* openFailureFormat, OpenedDataFiles& opened);

}  // namespace orrel
