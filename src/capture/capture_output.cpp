/*
 * Makes the sink for the capture, whose write function wraps the opened file in a channel and
 * sends the report's screens through it.
 */
#include "capture/capture_output.h"

#include <utility>

#include "capture/capture_channel.h"
#include "capture/capture_screens.h"

namespace orrel {

namespace {

void writeCapture(OutputFile& file, const RunReport& report) {
  CaptureChannel capture(file);
  writeCaptureScreens(capture, report);
}

}  // namespace

OutputSink captureOutput(std::string path) {
  return {&kCaptureKind, std::move(path), OutputWriting::inPlace, writeCapture};
}

}  // namespace orrel
