// The ship computer's session: entering the computer, the avoided sectors (X), the
// interrogation (":": the warps of every sector, then every sector's port) and leaving the
// computer (Q), written from the report's lists.
#pragma once

#include "capture/capture_channel.h"
#include "report/run_report.h"

namespace orrel {

void writeComputerListings(CaptureChannel& capture, const RunReport& report);

}  // namespace orrel
