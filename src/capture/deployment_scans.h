// The answers to G and K: the fighter scan and the mine scan, written from the report's scans.
#pragma once

#include "capture/capture_channel.h"
#include "report/deployment_scans.h"

namespace orrel {

void writeFighterScan(CaptureChannel& capture, const FighterScan& scan);
void writeMineScan(CaptureChannel& capture, const MineScan& scan);

}  // namespace orrel
