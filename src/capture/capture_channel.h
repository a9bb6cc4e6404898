// The capture file and the one channel every screen writes through. A screen forms a piece of
// text (one or more lines, or part of one) in the channel's piece buffer and hands it to
// writePiece, which hands it to the system with one call, so the file on disk always holds
// every piece so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_piece.h"
#include "platform/file_system.h"

namespace orrel {

class CaptureChannel {
 public:
  explicit CaptureChannel(WriteFile& file) : file_(file) {}
  // The piece buffer, emptied for a new piece.
  CapturePiece& newPiece() {
    piece_.clear();
    return piece_;
  }
  // Writes the piece in the buffer with one write. A failure ends the run with the
  // write-failure message.
  void writePiece();
  // A piece that is all literal text: written byte for byte ("%" included), each "\n" as
  // CR LF.
  void writeLiteral(std::string_view text) {
    newPiece().text(text);
    writePiece();
  }

 private:
  WriteFile& file_;
  CapturePiece piece_;
};

// How the run's messages name the capture (the rules for opening it are those of every output).
inline constexpr const char* kCaptureFileKind = "capture file";

// Closes the file; a close that fails is a failed write.
void closeCaptureFile(std::unique_ptr<WriteFile> file);

}  // namespace orrel
