// The benchmark's parts: the maximal game really fills every listing, and the I/O floor,
// replaying a recorded run, writes exactly the capture and console text that ORREL wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/game_builder.h"
#include "io_recorder.h"
#include "run/run.h"
#include "sample_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testing::TempDirectory;

// Noon UTC on 1 January 2026: game day 13880, minute 720.
constexpr std::int64_t kNoon = 1767268800;
constexpr std::int16_t kNoonDay = 13880;
constexpr std::int16_t kNoonMinute = 720;

struct RecordedRun {
  int status = -1;
  std::string console;
  std::string script;
};

RecordedRun recordRun(const TempDirectory& temp, const std::string& capture) {
  FileSystem* const native = &nativeFileSystem();
  bench::RecordingFileSystem recording(*native);
  bench::RecordingConsole console(recording);
  testing::FixedClock clock(kNoon, "UTC0");
  Platform platform{console, recording, clock};
  RecordedRun run;
  run.status = runOrrel({sample::kSampleTrader, capture, "-KV", temp / "game"}, platform);
  run.console = console.out;
  run.script = recording.finish();
  return run;
}

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// The lines of a capture, CR LF included, that are `length` bytes long and hold `pattern`.
int countLines(const std::string& capture, std::size_t length, const std::string& pattern) {
  int count = 0;
  std::size_t start = 0;
  while (start < capture.size()) {
    std::size_t end = capture.find("\r\n", start);
    end = end == std::string::npos ? capture.size() : end + 2;
    const std::string line = capture.substr(start, end - start);
    if (line.size() == length && line.find(pattern) != std::string::npos) {
      ++count;
    }
    start = end;
  }
  return count;
}

TEST(MaximalGame, ListsEverySectorInEveryListing) {
  TempDirectory temp;
  sample::buildMaximalGame(kNoonDay, kNoonMinute).writeTo(temp.path() / "game");
  const RecordedRun run = recordRun(temp, temp / "capture.cap");
  ASSERT_EQ(run.status, 0) << run.console;
  const std::string capture = fileText(temp / "capture.cap");
  // A fighter line for every sector, the trader's or the corporation's, tolls shown in full.
  EXPECT_EQ(countLines(capture, 51, "Personal    Offensive   ") +
                countLines(capture, 51, "Personal    Defensive   ") +
                countLines(capture, 51, "  Corp      Offensive   ") +
                countLines(capture, 51, "  Corp      Defensive   ") +
                countLines(capture, 62, "Personal    Charge Toll ") +
                countLines(capture, 62, "  Corp      Charge Toll "),
            1000);
  EXPECT_EQ(countLines(capture, 35, "       Personal\r\n") +
                countLines(capture, 35, "      Corporate\r\n"),
            1000);
  // Six warps for every sector, and a report for each of the 400 ports.
  EXPECT_EQ(countLines(capture, 4 + 6 * 5 + 2, ""), 1000);
  EXPECT_EQ(countLines(capture, 40 + 2, "%"), 400);
  // Every sector avoided: one line of 1000 numbers, 8 columns each.
  EXPECT_EQ(countLines(capture, 8000 + 2, "     999    1000"), 1);
}

TEST(IoFloor, ReplaysARunAndWritesTheSameCaptureAndConsoleText) {
  TempDirectory temp;
  sample::buildSampleGame(kNoonDay, kNoonMinute).writeTo(temp.path() / "game");
  const RecordedRun run = recordRun(temp, temp / "capture.cap");
  ASSERT_EQ(run.status, 0) << run.console;
  const std::string written = fileText(temp / "capture.cap");
  {
    std::ofstream script(temp / "script", std::ios::binary);
    script << run.script;
  }
  // The floor makes the same capture again, in place.
  std::filesystem::remove(temp / "capture.cap");
  const std::string command = std::string("'") + ORREL_IO_FLOOR + "' <'" + (temp / "script") +
                              "' >'" + (temp / "stdout") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(fileText(temp / "capture.cap"), written);
  EXPECT_EQ(fileText(temp / "stdout"), run.console);
}

}  // namespace
}  // namespace orrel
