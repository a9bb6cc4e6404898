#include "output/output_file.h"

#include "base/failure.h"

namespace orrel {

std::unique_ptr<WriteFile> openOutputFile(FileSystem& fileSystem, const std::string& path,
                                          const OpenedDataFiles& gameFiles,
                                          const OutputFileRules& rules) {
  const auto refuseIfTaken = [&rules, &gameFiles](const FileIdentity& identity) {
    if (isOpenedGameFile(gameFiles, identity)) {
      fail(rules.gameFileRefusal);
    }
    if (rules.earlierOutput && identity == *rules.earlierOutput) {
      fail(rules.earlierOutputRefusal);
    }
  };
  // Decided before write access is asked for, so a read-only game file is refused as a game
  // file rather than reported as a file that cannot be opened.
  if (isGameFilePath(fileSystem, gameFiles, path)) {
    fail(rules.gameFileRefusal);
  }
  const std::optional<FileIdentity> named = fileSystem.identify(path);
  if (named) {
    refuseIfTaken(*named);
  }
  const bool throughStandardOutput = named && named == fileSystem.standardOutputIdentity();
  std::string errorText;
  std::unique_ptr<WriteFile> file = throughStandardOutput ? fileSystem.openStandardOutput(errorText)
                                                          : fileSystem.openWrite(path, errorText);
  if (!file) {
    failWithSystemError(rules.openFailure, errorText);
  }
  // Checked again on the file opened, which is not yet emptied: a game file put in the path's
  // place since the first look (a link, a rename) is still recognised before a byte changes.
  refuseIfTaken(file->identity());
  if (!throughStandardOutput && !file->truncate(errorText)) {
    failWithSystemError(rules.openFailure, errorText);
  }
  return file;
}

}  // namespace orrel
