// Writing the typed export beside the capture, under the capture's own safety rules: it is
// opened only once the capture is complete, never over a game file or the capture itself, and
// a failure ends the run with its message while the capture stays whole.
#pragma once

#include <string>

#include "gamedata/data_file.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

// Creates or empties jsonFileName, prints "Writing %s\r\n" and writes the document whole.
// Returns the identity of the file written, which a later output may not be.
FileIdentity writeExportFile(FileSystem& fileSystem, Console& console,
                             const std::string& jsonFileName, const std::string& document,
                             const OpenedDataFiles& gameFiles, const FileIdentity& captureFile);

}  // namespace orrel
