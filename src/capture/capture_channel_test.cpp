/*
 * Runs the capture channel over an in-memory file to check the bytes of each piece and what a
 * failed write leaves behind.
 */
#include "capture/capture_channel.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "capture/capture_output.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

TEST(WriteCapturePiece, WritesEachPieceWholeWithCrLfAndLeavesPercentAlone) {
  testkit::MemoryWriteFile file;
  OutputFile output(file, "");
  CaptureChannel capture(output);
  capture.writeLiteral("100% of %s and %d\n\n");
  capture.writeLiteral("no line end, ");
  capture.writeLiteral("then one\n");
  capture.writeLiteral(std::string(1000, '=') + "\n");
  // The first element holds both line ends, so the literal went out in one write.
  EXPECT_EQ(file.pieces[0], "100% of %s and %d\r\n\r\n");
  EXPECT_EQ(file.bytes.substr(0, 48), "100% of %s and %d\r\n\r\nno line end, then one\r\n====");
  // Each "\n" counts as two bytes: 17 + 4, 13, 8 + 2 and 1000 + 2.
  EXPECT_EQ(file.bytes.size(), 21u + 13u + 10u + 1002u);
}

TEST(WriteCapturePiece, AFailedWriteEndsTheRunAndKeepsTheEarlierPieces) {
  testkit::MemoryWriteFile file;
  // Writes count from 0 here: "first" gets through and "second" fails.
  file.failAtWrite = 1;
  OutputFile output(file, kCaptureKind.writeFailure);  // the capture's message names no path
  CaptureChannel capture(output);
  capture.writeLiteral("first\n");
  try {
    capture.writeLiteral("second\n");
    // Reached only if the failed write didn't throw.
    FAIL();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message, "** ERROR ** Unable to write to capture file.\r\n");
    EXPECT_TRUE(failure.report().systemError.empty());
    EXPECT_FALSE(failure.report().showUsage);
    EXPECT_EQ(failure.report().exitStatus, kExitFailure);
  }
  EXPECT_EQ(file.bytes, "first\r\n");
}

}  // namespace
}  // namespace orrel
