#include "gamedata/data_file.h"

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

std::string resolveDataPath(FileSystem& fileSystem, const std::string& dataDirectory,
                            const std::string& name) {
  std::string exact = dataDirectory + name;
  std::string ignored;
  if (fileSystem.exists(exact, ignored)) {
    return exact;
  }
  // The game was written for a file system that ignores case; its files may have been copied
  // as kvdata.dat or Kvdata.Dat. The first such name in byte order is taken.
  std::vector<std::string> entries = fileSystem.listDirectory(dataDirectory);
  std::sort(entries.begin(), entries.end());
  for (const std::string& entry : entries) {
    if (equalIgnoringAsciiCase(entry, name)) {
      return dataDirectory + entry;
    }
  }
  return exact;
}

bool isOpenedGameFile(const OpenedDataFiles& opened, const FileIdentity& identity) {
  return std::find(opened.identities.begin(), opened.identities.end(), identity) !=
         opened.identities.end();
}

bool isGameFilePath(FileSystem& fileSystem, const OpenedDataFiles& opened,
                    const std::string& path) {
  const std::optional<FileIdentity> named = fileSystem.identify(path);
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
      fileSystem.identify(parts.directory.empty() ? "." : parts.directory);
  const std::optional<FileIdentity> dataDirectory =
      fileSystem.identify(opened.directory.empty() ? "." : opened.directory);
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
  const std::string path = resolveDataPath(context.fileSystem, context.dataDirectory, info.name);
  std::string errorText;
  std::unique_ptr<ReadFile> opened = context.fileSystem.openRead(path, errorText);
  if (!opened) {
    failWithSystemError(formatText(info.openFailure, (context.dataDirectory + info.name).c_str()),
                        errorText);
  }
  context.opened.directory = context.dataDirectory;
  context.opened.names.push_back(info.name);
  context.opened.identities.push_back(opened->identity());
  context.console.writeOut(formatText("Reading %s\r\n", path.c_str()));
  return opened;
}

}  // namespace orrel
