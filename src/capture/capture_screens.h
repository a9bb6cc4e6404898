// The capture's text: the game's screens in the order the trader would have typed their
// commands (V, G, K, then C, X, the interrogation and Q in the ship's computer), ending on the
// command prompt left unanswered.
#pragma once

#include "capture/capture_channel.h"
#include "report/run_report.h"

namespace orrel {

// The prompt the capture ends on, with no line end.
inline constexpr const char* kFinalPrompt = "Command [TL=00:00:07] (?=Help)? ";

// Writes every screen of the report through the channel, piece by piece.
void writeCaptureScreens(CaptureChannel& capture, const RunReport& report);

}  // namespace orrel
