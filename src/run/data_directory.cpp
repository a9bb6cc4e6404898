#include "run/data_directory.h"

#include "base/failure.h"

namespace orrel {

std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem) {
  if (rawDirectory.empty()) {
    return {};
  }
  std::string directory = rawDirectory;
  const bool bareDrive = rules.bareDrives && directory.size() == 2 && startsWithDrive(directory);
  if (!rules.separates(directory.back()) && !bareDrive) {
    directory += rules.separator;
  }
  if (rules.upperCaseDirectory) {
    for (char& c : directory) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  std::string errorText;
  if (!fileSystem.exists(rules.testDirectoryAsOpened ? directory : rawDirectory, errorText)) {
    failWithUsage("** ERROR ** Unable to find Kelvaro directory.\r\n", errorText);
  }
  return directory;
}

}  // namespace orrel
