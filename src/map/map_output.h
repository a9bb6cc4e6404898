// The map as one output of the run: the document is drawn whole, then put in place of any
// earlier file only once complete.
#pragma once

#include <string>

#include "output/output_sink.h"

namespace orrel {

inline constexpr OutputKind kMapKind{
    "map file", "** ERROR ** Unable to write to the map file \"%s\".\r\n", true};

OutputSink mapOutput(std::string path);

}  // namespace orrel
