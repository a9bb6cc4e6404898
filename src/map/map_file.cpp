#include "map/map_file.h"

#include <memory>

#include "base/failure.h"
#include "base/text_format.h"
#include "capture/output_file.h"

namespace orrel {

void writeMapFile(FileSystem& fileSystem, Console& console, const std::string& mapFileName,
                  const std::string& document, const OpenedDataFiles& gameFiles,
                  const FileIdentity& captureFile, const std::optional<FileIdentity>& exportFile) {
  const char* name = mapFileName.c_str();
  OutputFileRules rules;
  rules.openFailure =
      formatText("** ERROR ** Unable to open the map file \"%s\" for writing.\r\n", name);
  rules.gameFileRefusal = formatText(
      "** ERROR ** The map file \"%s\" is a game data file; it is not overwritten.\r\n", name);
  rules.earlierOutputs.push_back(
      {captureFile,
       formatText("** ERROR ** The map file \"%s\" is the capture file; it is not overwritten.\r\n",
                  name)});
  if (exportFile) {
    rules.earlierOutputs.push_back(
        {*exportFile,
         formatText("** ERROR ** The map file \"%s\" is the JSON file; it is not overwritten.\r\n",
                    name)});
  }
  std::unique_ptr<WriteFile> file = openOutputFile(fileSystem, mapFileName, gameFiles, rules);
  console.writeOut(formatText("Writing %s\r\n", name));
  if (!file->write(document) || !file->flush() || !file->close()) {
    fail(formatText("** ERROR ** Unable to write to the map file \"%s\".\r\n", name));
  }
}

}  // namespace orrel
