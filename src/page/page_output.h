// The map as an interactive page, one output of the run in place of the drawing when the map's
// name asks for it: the page is formed whole, then put in place of any earlier file only once
// complete. Its messages call it the map file, as the option that names it does.
#pragma once

#include <string>

#include "output/output_sink.h"

namespace orrel {

OutputSink pageOutput(std::string path);

}  // namespace orrel
