// One output of a run as a value: what its messages call it, where it goes, how it reaches its
// file and what writes the run's report into it. The run hands its list to RunOutputs, which
// does everything else (the refusals, opening, writing, closing and every failure message); a
// new output is one more renderer and one more entry in that list.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "report/run_report.h"

namespace orrel {

// What the run's messages call an output, and the message a failed write of it gives (with
// "%s", where there is one, the output's path as typed).
struct OutputKind {
  const char* name;
  const char* writeFailure;
  // The system's reason for a failed write or replacement follows the message, as it follows an
  // open failure's (the export and the map); the capture's message stands alone.
  bool writeFailureGivesReason = false;
  // The kind's open failure is the one the game's tools have always printed (the capture's),
  // with the path byte for byte; every other message shows the path's control characters as
  // "?" (see withControlsAsQuestionMarks).
  bool openFailureAsTyped = false;
};

// How an output reaches its file.
enum class OutputWriting {
  // Created or emptied, then written piece by piece, so the file holds every piece so far.
  inPlace,
  // Written to a new file in the target's directory and renamed over the target once complete,
  // so a failed one leaves the earlier file whole.
  replaced,
};

// An opened output as its renderer sees it: each write reaches the file whole or ends the run
// with the output's write-failure message.
class OutputFile {
 public:
  OutputFile(WriteFile& file, std::string writeFailure, bool givesReason = false)
      : file_(file), writeFailure_(std::move(writeFailure)), givesReason_(givesReason) {}
  // The write-failure message an output kind gives ("%s", where there is one, the path), made
  // only should a write fail.
  OutputFile(WriteFile& file, const char* writeFailureFormat, std::string path, bool givesReason)
      : file_(file),
        writeFailureFormat_(writeFailureFormat),
        path_(std::move(path)),
        givesReason_(givesReason) {}
  void write(std::string_view bytes);
  // Closes the file (for a replacement, puts it in its target's place) or ends the run.
  void close();

 private:
  [[noreturn]] void failWrite() const;

  WriteFile& file_;
  std::string writeFailure_;
  const char* writeFailureFormat_ = nullptr;
  std::string path_;
  bool givesReason_;
};

// Writes the report into the opened output, in as many writes as it likes.
using RenderReport = void (*)(OutputFile& file, const RunReport& report);

struct OutputSink {
  const OutputKind* kind = nullptr;
  std::string path;  // as typed
  OutputWriting writing = OutputWriting::replaced;
  RenderReport render = nullptr;
};

}  // namespace orrel
