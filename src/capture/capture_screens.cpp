/*
 * Runs the screen writers in turn on one channel; their call order is the order of the text, and
 * the prompt must come last.
 */
#include "capture/capture_screens.h"

#include "capture/computer_listings.h"
#include "capture/deployment_scans.h"
#include "capture/status_screen.h"

namespace orrel {

void writeCaptureScreens(CaptureChannel& capture, const RunReport& report) {
  writeStatusScreen(capture, report.status, report.timestamp);
  writeFighterScan(capture, report.fighterScan);
  writeMineScan(capture, report.mineScan);
  writeComputerListings(capture, report);
  capture.writeLiteral(kFinalPrompt);
}

}  // namespace orrel
