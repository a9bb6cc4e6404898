/*
 * Sends the fixed closing prompt to the capture as one capture line.
 */
#include "capture/final_prompt.h"

namespace orrel {

void writeFinalPrompt(CaptureChannel& capture) { capture.writeCaptureLine(kFinalPrompt); }

}  // namespace orrel
