// The capture file and the one channel every screen writes through. A screen forms a piece of
// text (one or more lines, or part of one) in the channel's piece buffer and hands it to
// writePiece, which writes it with one call and flushes it, so the file on disk always
// holds every piece so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_piece.h"
#include "gamedata/data_file.h"
#include "platform/console.h"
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
  // Writes the piece in the buffer with one write, then flushes. A failure ends the run
  // with the write-failure message.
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

// Creates or empties captureFileName for writing and prints "Writing %s\r\n". A capture file
// that is a game file, or would be taken for one, is refused before write access is asked for.
// A capture that is the very file standard output writes is written through standard output,
// after the console lines, and not emptied.
std::unique_ptr<WriteFile> openCaptureFile(FileSystem& fileSystem, Console& console,
                                           const std::string& captureFileName,
                                           const OpenedDataFiles& gameFiles);

// Closes the file; a close that fails is a failed write.
void closeCaptureFile(std::unique_ptr<WriteFile> file);

}  // namespace orrel
