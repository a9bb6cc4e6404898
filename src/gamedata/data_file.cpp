#include "gamedata/data_file.h"

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

namespace {

// The first entry of dataDirectory, in byte order, other than NAME itself whose name equals
// NAME ignoring ASCII case; "" when there is none.
std::string otherCaseEntry(FileSystem& fileSystem, const std::string& dataDirectory,
                           const std::string& name) {
  std::vector<std::string> entries = fileSystem.listDirectory(dataDirectory);
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    if (entry != name && equalIgnoringAsciiCase(entry, name)) {
      return entry;
    }
  }
  return "";
}

}  // namespace

std::string resolveDataPath(FileSystem& fileSystem, const std::string& dataDirectory,
                            const std::string& name) {
  std::string exact = dataDirectory + name;
  // An entry of the exact name that cannot be looked up (a loop of links) is there all the same.
  const EntryStatus status = fileSystem.entryStatus(exact);
  if (status.exists() || status.lookUpFailed) {
    return exact;
  }
  const std::string entry = otherCaseEntry(fileSystem, dataDirectory, name);
  return entry.empty() ? exact : dataDirectory + entry;
}

bool isOpenedGameFile(const OpenedDataFiles& opened, const FileIdentity& identity) {
  return std::find(opened.identities.begin(), opened.identities.end(), identity) !=
         opened.identities.end();
}

bool isGameFilePath(FileSystem& fileSystem, const OpenedDataFiles& opened,
                    const std::string& path) {
  return isGameFilePath(fileSystem, opened, path, fileSystem.entryStatus(path).identity);
}

bool isGameFilePath(FileSystem& fileSystem, const OpenedDataFiles& opened, const std::string& path,
                    const std::optional<FileIdentity>& named) {
  if (named && isOpenedGameFile(opened, *named)) {
    return true;
  }
  const PathParts parts = splitPath(path);
  if (std::none_of(opened.names.begin(), opened.names.end(), [&](const std::string& name) {
        return equalIgnoringAsciiCase(parts.name, name);
      })) {
    return false;
  }
  const std::optional<FileIdentity> parentIdentity =
      fileSystem.entryStatus(parts.directory.empty() ? "." : parts.directory).identity;
  const std::optional<FileIdentity> dataDirectory =
      fileSystem.entryStatus(opened.directory.empty() ? "." : opened.directory).identity;
  return parentIdentity && dataDirectory && *parentIdentity == *dataDirectory;
}

void failShortRead(const ReadFile& file, std::string message) {
  if (file.readError().empty()) {
    fail(std::move(message));
  }
  failWithSystemError(std::move(message), file.readError());
}

std::unique_ptr<ReadFile> openDataFile(ReadingContext& context, GameFile file) {
  const GameFileInfo& info = gameFileInfo(file);
  // The exact name is opened first, so that the usual game costs no look-up before each open.
  // The game was written for a file system that ignores case, so its files may have been
  // copied as kvdata.dat or Kvdata.Dat: only when no entry of the exact name exists is the
  // first such name in byte order taken. (An entry of the exact name that cannot be opened is
  // that file's failure, and so is one whose look-up fails, a loop of links.)
  std::string path = context.dataDirectory + info.name;
  std::string errorText;
  std::unique_ptr<ReadFile> opened = context.fileSystem.openRead(path, errorText);
  const auto nothingThere = [&] {
    const EntryStatus status = context.fileSystem.entryStatus(path);
    return !status.exists() && !status.lookUpFailed;
  };
  if (!opened && nothingThere()) {
    const std::string entry = otherCaseEntry(context.fileSystem, context.dataDirectory, info.name);
    if (!entry.empty()) {
      path = context.dataDirectory + entry;
      opened = context.fileSystem.openRead(path, errorText);
    }
  }
  if (!opened) {
    failWithSystemError(formatText(info.openFailure, (context.dataDirectory + info.name).c_str()),
                        errorText);
  }
  context.opened.directory = context.dataDirectory;
  context.opened.names.push_back(info.name);
  context.opened.identities.push_back(opened->identity());
  context.console.writeOut("Reading " + path + "\r\n");
  return opened;
}

}  // namespace orrel
