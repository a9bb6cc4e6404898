// The one channel every screen of the capture writes through. A screen forms a piece of text
// (one or more lines, or part of one) in the channel's piece buffer and hands it to writePiece,
// which hands it to the system with one call, so the file on disk always holds every piece so
// far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_piece.h"
#include "output/output_sink.h"

namespace orrel {

class CaptureChannel {
 public:
  explicit CaptureChannel(OutputFile& file) : file_(file) {}
  // The piece buffer, emptied for a new piece.
  CapturePiece& newPiece() {
    piece_.clear();
    return piece_;
  }
  // Writes the piece in the buffer with one write. A failure ends the run with the capture's
  // write-failure message.
  void writePiece() { file_.write(piece_.bytes()); }
  // A piece that is all literal text: written byte for byte ("%" included), each "\n" as
  // CR LF.
  void writeLiteral(std::string_view text) {
    newPiece().text(text);
    writePiece();
  }

 private:
  OutputFile& file_;
  CapturePiece piece_;
};

}  // namespace orrel
