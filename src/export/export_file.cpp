#include "export/export_file.h"

#include <memory>

#include "base/failure.h"
#include "base/text_format.h"
#include "output/output_file.h"

namespace orrel {

void writeExportFile(FileSystem& fileSystem, Console& console, const std::string& jsonFileName,
                     const std::string& document, const OpenedDataFiles& gameFiles,
                     const FileIdentity& captureFile) {
  const char* name = jsonFileName.c_str();
  OutputFileRules rules;
  rules.openFailure =
      formatText("** ERROR ** Unable to open the JSON file \"%s\" for writing.\r\n", name);
  rules.gameFileRefusal = formatText(
      "** ERROR ** The JSON file \"%s\" is a game data file; it is not overwritten.\r\n", name);
  rules.earlierOutput = captureFile;
  rules.earlierOutputRefusal = formatText(
      "** ERROR ** The JSON file \"%s\" is the capture file; it is not overwritten.\r\n", name);
  // Every text is formed before the file is opened: once it is, nothing is allocated until the
  // document is written, so running out of memory never leaves an export behind.
  const std::string writingLine = formatText("Writing %s\r\n", name);
  std::string writeFailure =
      formatText("** ERROR ** Unable to write to the JSON file \"%s\".\r\n", name);
  std::unique_ptr<WriteFile> file = openOutputFile(fileSystem, jsonFileName, gameFiles, rules);
  console.writeOut(writingLine);
  if (!file->write(document) || !file->flush() || !file->close()) {
    fail(std::move(writeFailure));
  }
}

}  // namespace orrel
