#include "capture/capture_channel.h"

#include <algorithm>

#include "run/failure.h"
#include "run/text_format.h"

namespace orrel {

namespace {

[[noreturn]] void failWrite() { fail("** ERROR ** Unable to write to capture file.\r\n"); }

}  // namespace

void CaptureChannel::writeCaptureLine() {
  if (!file_.write(captureLine_.bytes()) || !file_.flush()) {
    failWrite();
  }
}

std::unique_ptr<WriteFile> openCaptureFile(FileSystem& fileSystem, Console& console,
                                           const std::string& captureFileName,
                                           const std::vector<FileIdentity>& gameFiles) {
  const std::string openFailure =
      formatText("** ERROR ** Unable to open the capture file \"%s\" for writing.\r\n",
                 captureFileName.c_str());
  std::string errorText;
  std::unique_ptr<WriteFile> file = fileSystem.openWrite(captureFileName, errorText);
  if (!file) {
    failWithSystemError(openFailure, errorText);
  }
  // Opened without emptying it, so a game file reached under another name (a link, a second
  // path) is recognised before a byte of it is touched.
  if (std::find(gameFiles.begin(), gameFiles.end(), file->identity()) != gameFiles.end()) {
    fail(
        formatText("** ERROR ** The capture file \"%s\" is a game data file; it is not "
                   "overwritten.\r\n",
                   captureFileName.c_str()));
  }
  if (!file->truncate(errorText)) {
    failWithSystemError(openFailure, errorText);
  }
  console.writeOut(formatText("Writing %s\r\n", captureFileName.c_str()));
  return file;
}

void closeCaptureFile(std::unique_ptr<WriteFile> file) {
  if (file && !file->close()) {
    failWrite();
  }
}

}  // namespace orrel
