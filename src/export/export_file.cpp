#include "export/export_file.h"

#include <algorithm>
#include <memory>

#include "run/failure.h"
#include "run/text_format.h"

namespace orrel {

void writeExportFile(FileSystem& fileSystem, Console& console, const std::string& jsonFileName,
                     const std::string& document, const std::vector<FileIdentity>& gameFiles,
                     const FileIdentity& captureFile) {
  const char* name = jsonFileName.c_str();
  const std::string openFailure =
      formatText("** ERROR ** Unable to open the JSON file \"%s\" for writing.\r\n", name);
  std::string errorText;
  std::unique_ptr<WriteFile> file = fileSystem.openWrite(jsonFileName, errorText);
  if (!file) {
    failWithSystemError(openFailure, errorText);
  }
  // Opened without emptying it, so that a game file or the capture reached under any name is
  // recognised before a byte of it changes.
  if (std::find(gameFiles.begin(), gameFiles.end(), file->identity()) != gameFiles.end()) {
    fail(formatText(
        "** ERROR ** The JSON file \"%s\" is a game data file; it is not overwritten.\r\n", name));
  }
  if (file->identity() == captureFile) {
    fail(
        formatText("** ERROR ** The JSON file \"%s\" is the capture file; it is not "
                   "overwritten.\r\n",
                   name));
  }
  if (!file->truncate(errorText)) {
    failWithSystemError(openFailure, errorText);
  }
  console.writeOut(formatText("Writing %s\r\n", name));
  if (!file->write(document) || !file->flush() || !file->close()) {
    fail(formatText("** ERROR ** Unable to write to the JSON file \"%s\".\r\n", name));
  }
}

}  // namespace orrel
