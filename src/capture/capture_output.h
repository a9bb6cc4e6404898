// The capture as one output of the run: written in place, screen by screen, so that a run that
// fails part way leaves every piece written so far.
#pragma once

#include <string>

#include "output/output_sink.h"

namespace orrel {

inline constexpr OutputKind kCaptureKind{
    "capture file", "** ERROR ** Unable to write to capture file.\r\n", false, true};

OutputSink captureOutput(std::string path);

}  // namespace orrel
