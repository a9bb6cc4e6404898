#include "output/output_sink.h"

#include "base/failure.h"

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
  if (givesReason_) {
    failWithSystemError(writeFailure_, file_.writeError());
  }
  fail(writeFailure_);
}

}  // namespace orrel
