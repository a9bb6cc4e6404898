/*
 * Writes the whole document and then closes the file, and ends with one message naming the map if
 * either step fails.
 */
#include "map/map_file.h"

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

void writeMapFile(WriteFile& file, const std::string& mapFileName, const std::string& document) {
  std::string writeFailure =
      formatText("** ERROR ** Unable to write to the map file \"%s\".\r\n", mapFileName.c_str());
  if (!file.write(document) || !file.close()) {
    failWithSystemError(std::move(writeFailure), file.writeError());
  }
}

}  // namespace orrel
