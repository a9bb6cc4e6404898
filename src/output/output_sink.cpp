#include "output/output_sink.h"

#include "base/failure.h"

namespace orrel {

void OutputFile::write(std::string_view bytes) {
  if (!file_.write(bytes)) {
    fail(writeFailure_);
  }
}

}  // namespace orrel
