#include "capture/capture_channel.h"

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "base/text_format.h"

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
                                           const OpenedDataFiles& gameFiles) {
  const std::string openFailure =
      formatText("** ERROR ** Unable to open the capture file \"%s\" for writing.\r\n",
                 captureFileName.c_str());
  const auto refuse = [&captureFileName] {
    fail(
        formatText("** ERROR ** The capture file \"%s\" is a game data file; it is not "
                   "overwritten.\r\n",
                   captureFileName.c_str()));
  };
  // Decided before write access is asked for, so a read-only game file is refused as a game
  // file rather than reported as a file that cannot be opened.
  if (isGameFilePath(fileSystem, gameFiles, captureFileName)) {
    refuse();
  }
  const std::optional<FileIdentity> named = fileSystem.identify(captureFileName);
  const bool throughStandardOutput = named && named == fileSystem.standardOutputIdentity();
  std::string errorText;
  std::unique_ptr<WriteFile> file = throughStandardOutput
                                        ? fileSystem.openStandardOutput(errorText)
                                        : fileSystem.openWrite(captureFileName, errorText);
  if (!file) {
    failWithSystemError(openFailure, errorText);
  }
  // Checked again on the file opened, which is not yet emptied: a game file put in the path's
  // place since the first look (a link, a rename) is still recognised before a byte changes.
  if (isOpenedGameFile(gameFiles, file->identity())) {
    refuse();
  }
  if (!throughStandardOutput && !file->truncate(errorText)) {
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
