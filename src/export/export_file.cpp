#include "export/export_file.h"

#include <memory>

#include "base/failure.h"
#include "base/text_format.h"
#include "capture/output_file.h"

namespace orrel {

FileIdentity writeExportFile(FileSystem& fileSystem, Console& console,
                             const std::string& jsonFileName, const std::string& document,
                             const OpenedDataFiles& gameFiles, const FileIdentity& captureFile) {
  const char* name = jsonFileName.c_str();
  OutputFileRules rules;
  rules.openFailure =
      formatText("** ERROR ** Unable to open the JSON file \"%s\" for writing.\r\n", name);
  rules.gameFileRefusal = formatText(
      "** ERROR ** The JSON file \"%s\" is a game data file; it is not overwritten.\r\n", name);
  rules.earlierOutputs.push_back(
      {captureFile,
       formatText(
           "** ERROR ** The JSON file \"%s\" is the capture file; it is not overwritten.\r\n",
           name)});
  std::unique_ptr<WriteFile> file = openOutputFile(fileSystem, jsonFileName, gameFiles, rules);
  console.writeOut(formatText("Writing %s\r\n", name));
  const FileIdentity identity = file->identity();
  if (!file->write(document) || !file->flush() || !file->close()) {
    fail(formatText("** ERROR ** Unable to write to the JSON file \"%s\".\r\n", name));
  }
  return identity;
}

}  // namespace orrel
