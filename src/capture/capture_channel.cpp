/*
 * Turns a failed write or close of the capture file into the failure that ends the run.
 */
#include "capture/capture_channel.h"

#include <algorithm>

#include "base/failure.h"

namespace orrel {

namespace {

[[noreturn]] void failWrite() { fail("** ERROR ** Unable to write to capture file.\r\n"); }

}  // namespace

void CaptureChannel::writePiece() {
  if (!file_.write(piece_.bytes())) {
    failWrite();
  }
}

void closeCaptureFile(std::unique_ptr<WriteFile> file) {
  // A null file counts as nothing to close.
  if (file && !file->close()) {
    failWrite();
  }
}

}  // namespace orrel
