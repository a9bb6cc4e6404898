// Writing the map beside the capture and the export, under the capture's own safety rules: it
// is opened only once they are complete, never over a game file, the capture or the export,
// and a failure ends the run with its message while they stay whole.
#pragma once

#include <optional>
#include <string>

#include "gamedata/data_file.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

// Creates or empties mapFileName, prints "Writing %s\r\n" and writes the document whole.
void writeMapFile(FileSystem& fileSystem, Console& console, const std::string& mapFileName,
                  const std::string& document, const OpenedDataFiles& gameFiles,
                  const FileIdentity& captureFile, const std::optional<FileIdentity>& exportFile);

}  // namespace orrel
