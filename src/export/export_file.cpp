/*
 * Writes the finished export text and ends in one message naming the file if that fails.
 */
#include "export/export_file.h"

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

void writeExportFile(WriteFile& file, const std::string& jsonFileName,
                     const std::string& document) {
  std::string writeFailure =
      formatText("** ERROR ** Unable to write to the JSON file \"%s\".\r\n", jsonFileName.c_str());
  // The file is closed here only after a successful write.
  if (!file.write(document) || !file.close()) {
    failWithSystemError(std::move(writeFailure), file.writeError());
  }
}

}  // namespace orrel
