// Writing the typed export beside the capture: it is opened only once the capture is complete,
// under the rules every output of the run follows, and a failure ends the run with its message
// while the capture stays whole.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace orrel {

// How the run's messages name the export.
inline constexpr const char* kJsonFileKind = "JSON file";

// Writes the document whole into file (opened for jsonFileName) and closes it, which puts it in
// its place.
void writeExportFile(WriteFile& file, const std::string& jsonFileName, const std::string& document);

}  // namespace orrel
