#include "capture/capture_channel.h"

#include <algorithm>
#include <optional>

#include "run/failure.h"
#include "run/text_format.h"

namespace orrel {

namespace {

[[noreturn]] void failWrite() { fail("** ERROR ** Unable to write to capture file.\r\n"); }

}  // namespace

void CaptureChannel::writeCaptureLine(std::string_view captureLine) {
  // The capture is a DOS text file: each line feed reaches the disk as CR LF, whatever the
  // platform, and every other byte goes through unchanged.
  std::string bytes;
  bytes.reserve(captureLine.size() +
                static_cast<std::size_t>(std::count(captureLine.begin(), captureLine.end(), '\n')));
  for (const char c : captureLine) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  if (!file_.write(bytes) || !file_.flush()) {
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
