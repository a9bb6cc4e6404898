// The capture file and the one channel every screen writes through. A screen forms a piece of
// text (one or more lines, or part of one) in the channel's line buffer and hands it to
// writeCaptureLine, which hands it to the system with one call, so the file on disk always holds
// every piece so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_line.h"
#include "platform/file_system.h"

namespace orrel {

class CaptureChannel {
 public:
  explicit CaptureChannel(WriteFile& file) : file_(file) {}
  // The line buffer, emptied for a new piece.
  CaptureLine& startPiece() {
    captureLine_.clear();
    return captureLine_;
  }
  // Writes the piece in the line buffer with one write. A failure ends the run with the
  // write-failure message.
  void writeCaptureLine();
  // A piece that is all literal text: written byte for byte ("%" included), each "\n" as
  // CR LF.
  void writeCaptureLine(std::string_view text) {
    startPiece().text(text);
    writeCaptureLine();
  }

 private:
  WriteFile& file_;
  CaptureLine captureLine_;
};

// How the run's messages name the capture (the rules for opening it are those of every output).
inline constexpr const char* kCaptureFileKind = "capture file";

// Closes the file; a close that fails is a failed write.
void closeCaptureFile(std::unique_ptr<WriteFile> file);

}  // namespace orrel
