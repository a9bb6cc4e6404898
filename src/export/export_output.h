// The typed export as one output of the run: the document is formed whole, then put in place
// of any earlier file only once complete.
#pragma once

#include <string>

#include "output/output_sink.h"

namespace orrel {

inline constexpr OutputKind kExportKind{
    "JSON file", "** ERROR ** Unable to write to the JSON file \"%s\".\r\n", true};

OutputSink exportOutput(std::string path);

}  // namespace orrel
