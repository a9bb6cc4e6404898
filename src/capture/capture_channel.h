// The one channel every screen of the capture writes through. A screen hands it the forming of
// a piece of text (one or more lines, or part of one), which the channel forms in its one piece
// buffer and hands to the system with one call, so the file on disk always holds every piece so
// far and no piece is formed without being written.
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
  // Forms one piece (form(piece) on the emptied buffer) and writes it with one write. A failure
  // ends the run with the capture's write-failure message.
  template <typename Form>
  void write(Form&& form) {
    piece_.clear();
    form(piece_);
    file_.write(piece_.bytes());
  }
  // A piece that is all literal text: written byte for byte ("%" included), each "\n" as
  // CR LF.
  void writeLiteral(std::string_view text) {
    write([text](CapturePiece& piece) { piece.text(text); });
  }

 private:
  OutputFile& file_;
  CapturePiece piece_;
};

}  // namespace orrel
