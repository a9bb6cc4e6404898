/*
 * Edits a copy of the typed text into a path prefix, checks one of the two spellings on disk, and
 * reports a usage failure quoting what was typed.
 */
#include "run/data_directory.h"

#include "base/failure.h"
#include "run/command_line.h"

namespace orrel {

std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem) {
  if (rawDirectory.empty()) {
    return {};
  }
  std::string directory = rawDirectory;
  // "C:" stays as it is, since "C:\" would mean the drive's root instead of its current directory.
  const bool bareDrive = rules.bareDrives && directory.size() == 2 && startsWithDrive(directory);
  if (!rules.separates(directory.back()) && !bareDrive) {
    directory += rules.separator;
  }
  if (rules.upperCaseDirectory) {
    for (char& c : directory) {
      // Only ASCII letters change; bytes of accented characters pass through untouched.
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  const std::string& tested = rules.testDirectoryAsOpened ? directory : rawDirectory;
  const EntryStatus found = fileSystem.entryStatus(tested);
  if (!found.exists()) {
    std::string hint = kvOptionSpelling(rules);
    hint += " named \"" + rawDirectory + "\"";
    // Shown only when the added separator or capitals changed the tested path.
    if (tested != rawDirectory) {
      hint += " (looked for as \"" + tested + "\")";
    }
    hint += "; name the directory that holds the game's KVDATA.DAT.";
    failWithUsage("** ERROR ** Unable to find Kelvaro directory.\r\n", found.error,
                  std::move(hint));
  }
  return directory;
}

}  // namespace orrel
