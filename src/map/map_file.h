// Writing the map beside the capture and the export: it is opened only once they are complete,
// under the rules every output of the run follows, and a failure ends the run with its message
// while they stay whole.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace orrel {

// How the run's messages name the map.
inline constexpr const char* kMapFileKind = "map file";

// Writes the document whole into file (opened for mapFileName) and closes it, which puts it in
// its place.
void writeMapFile(WriteFile& file, const std::string& mapFileName, const std::string& document);

}  // namespace orrel
