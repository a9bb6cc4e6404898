// The game's command prompt left unanswered after the last screen: the capture ends on it,
// with no line end.
#pragma once

#include "capture/capture_channel.h"

namespace orrel {

inline constexpr const char* kFinalPrompt = "Command [TL=00:00:07] (?=Help)? ";

void writeFinalPrompt(CaptureChannel& capture);

}  // namespace orrel
