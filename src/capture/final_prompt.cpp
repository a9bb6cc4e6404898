#include "capture/final_prompt.h"

namespace orrel {

void writeFinalPrompt(CaptureChannel& capture) {
  capture.writeCaptureLine("Command [TL=00:00:07] (?=Help)? ");
}

}  // namespace orrel
