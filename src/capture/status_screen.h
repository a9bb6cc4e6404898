// The answer to V: the game's configuration and the universe's figures, with the run's
// timestamp in the game's calendar.
#pragma once

#include <string_view>

#include "capture/capture_channel.h"
#include "report/status_figures.h"

namespace orrel {

void writeStatusScreen(CaptureChannel& capture, const StatusFigures& figures,
                       std::string_view timestamp);

}  // namespace orrel
