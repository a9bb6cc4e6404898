// The game's command prompt left unanswered after the last screen: the capture ends on it,
// with no line end.
#pragma once

#include "capture/capture_channel.h"

namespace orrel {

void writeFinalPrompt(CaptureChannel& capture);

}  // namespace orrel
