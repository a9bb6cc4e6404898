#include "capture/capture_channel.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text_format.h"
#include "output/output_file.h"

namespace orrel {

namespace {

[[noreturn]] void failWrite() { fail("** ERROR ** Unable to write to capture file.\r\n"); }

}  // namespace

void CaptureChannel::writePiece() {
  if (!file_.write(piece_.bytes()) || !file_.flush()) {
    failWrite();
  }
}

std::unique_ptr<WriteFile> openCaptureFile(FileSystem& fileSystem, Console& console,
                                           const std::string& captureFileName,
                                           const OpenedDataFiles& gameFiles) {
  const char* name = captureFileName.c_str();
  OutputFileRules rules;
  rules.openFailure =
      formatText("** ERROR ** Unable to open the capture file \"%s\" for writing.\r\n", name);
  rules.gameFileRefusal = formatText(
      "** ERROR ** The capture file \"%s\" is a game data file; it is not overwritten.\r\n", name);
  std::unique_ptr<WriteFile> file = openOutputFile(fileSystem, captureFileName, gameFiles, rules);
  console.writeOut(formatText("Writing %s\r\n", name));
  return file;
}

void closeCaptureFile(std::unique_ptr<WriteFile> file) {
  if (file && !file->close()) {
    failWrite();
  }
}

}  // namespace orrel
