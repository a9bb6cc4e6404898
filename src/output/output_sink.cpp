/*
 * Passes writes and the close to a file it doesn't own; if either fails, both end the run through
 * the same message.
 */
#include "output/output_sink.h"

#include "base/failure.h"
#include "base/text_format.h"

namespace orrel {

void OutputFile::write(std::string_view bytes) {
  if (!file_.write(bytes)) {
    failWrite();
  }
}

void OutputFile::close() {
  if (!file_.close()) {
    failWrite();
  }
}

void OutputFile::failWrite() const {
  // A null format means the message came ready-made, so it is used unformatted and any percent
  // sign in it survives.
  std::string message =
      writeFailureFormat_ ? formatText(writeFailureFormat_, path_.c_str()) : writeFailure_;
  if (givesReason_) {
    failWithSystemError(std::move(message), file_.writeError());
  }
  fail(std::move(message));
}

}  // namespace orrel
