// The benchmark's parts: the maximal game really fills every listing; the I/O floor, replaying a
// recorded run or its block form, writes exactly the capture and console text that ORREL
// wrote, the block form with one read per stretch of a game file; the peak meter meters a run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/game_builder.h"
#include "io_recorder.h"
#include "io_script.h"
#include "run/run.h"
#include "sample_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testkit::TempDirectory;

// Noon UTC on 1 January 2026: game day 13880, minute 720.
constexpr std::int64_t kNoon = 1767268800;
constexpr std::int16_t kNoonDay = 13880;
constexpr std::int16_t kNoonMinute = 720;

struct RecordedRun {
  int status = -1;
  std::string console;
  std::string script;
  std::string blocks;
};

RecordedRun recordRun(const TempDirectory& temp, const std::string& capture) {
  FileSystem* const native = &nativeFileSystem();
  bench::RecordingFileSystem recording(*native);
  bench::IoScriptConsole console(recording);
  testkit::FixedClock clock(kNoon, "UTC0");
  Platform platform{console, recording, clock};
  RecordedRun run;
  run.status = runOrrel({sample::kSampleTrader, capture, "-KV", temp / "game"}, platform);
  run.console = console.out;
  run.script = recording.finish();
  run.blocks = recording.finishBlocks();
  return run;
}

// A script's steps in order, one letter each (its code), each read followed by its count.
std::string scriptSteps(const std::string& script) {
  const auto number = [&](std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int k = 0; k < bytes; ++k) {
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(script[at + k])) << (8 * k);
    }
    return value;
  };
  std::string steps;
  std::size_t at = 4;
  while (at < script.size()) {
    const char code = script[at++];
    steps += code;
    if (code == bench::kOpenRead || code == bench::kOpenCapture || code == bench::kWritePiece ||
        code == bench::kWriteConsole) {
      at += 4 + number(at, 4);
    } else if (code == bench::kRead) {
      steps += std::to_string(number(at, 4));
      at += 4;
    } else if (code == bench::kSeek) {
      at += 8;
    }
  }
  return steps;
}

// Replays a script with the floor in the temporary directory, the capture made anew.
void replay(const TempDirectory& temp, const std::string& script) {
  {
    std::ofstream out(temp / "script", std::ios::binary);
    out << script;
  }
  std::filesystem::remove(temp / "capture.cap");
  const std::string command = testkit::childShellCommand(ORREL_IO_FLOOR) + " <'" +
                              (temp / "script") + "' >'" + (temp / "stdout") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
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

TEST(IoFloor, ReplaysARunAndItsBlockFormWritingTheSameCaptureAndConsoleText) {
  TempDirectory temp;
  sample::buildSampleGame(kNoonDay, kNoonMinute).writeTo(temp.path() / "game");
  const RecordedRun run = recordRun(temp, temp / "capture.cap");
  ASSERT_EQ(run.status, 0) << run.console;
  const std::string written = fileText(temp / "capture.cap");
  for (const std::string* script : {&run.script, &run.blocks}) {
    replay(temp, *script);
    EXPECT_EQ(fileText(temp / "capture.cap"), written);
    EXPECT_EQ(fileText(temp / "stdout"), run.console);
  }
}

// The block form reads each game file's bytes at once: KVDATA.DAT, SHIPFILE.DAT, ALIENS.DAT
// and KVCORP.DAT from their starts, and the trader's record of AVOIDS.DAT and TRAVELS.DAT
// after the seek to it; everything else as the run did it.
TEST(IoFloor, BlockFormReadsEachStretchOfAGameFileWithOneRead) {
  TempDirectory temp;
  sample::buildSampleGame(kNoonDay, kNoonMinute).writeTo(temp.path() / "game");
  const RecordedRun run = recordRun(temp, temp / "capture.cap");
  ASSERT_EQ(run.status, 0) << run.console;
  std::string expected;
  for (const GameFile file : fixture::kReadingOrder) {
    const GameFileInfo& info = gameFileInfo(file);
    const bool bitmap = file == GameFile::avoids || file == GameFile::travels;
    const std::size_t bytes =
        bitmap ? info.recordSize : fixture::readFileBytes(temp.path() / "game" / info.name).size();
    expected += std::string(1, bench::kOpenRead) + (bitmap ? std::string(1, bench::kSeek) : "") +
                bench::kRead + std::to_string(bytes) + bench::kCloseRead;
  }
  // The reading phase, without its console lines, is all that differs; the capture follows.
  std::string steps = scriptSteps(run.blocks);
  steps = steps.substr(0, steps.find(bench::kOpenCapture));
  std::erase(steps, bench::kWriteConsole);
  EXPECT_EQ(steps, expected);
  EXPECT_LT(scriptSteps(run.blocks).size(), scriptSteps(run.script).size());
}

// A run of the floor metered: a resident peak, of which the program's file is a part.
TEST(PeakMeter, MetersTheExactPeakOfARun) {
  if (testkit::kLacksOwnMemoryPeak) {
    GTEST_SKIP() << testkit::kLacksOwnMemoryPeak;
  }
  TempDirectory temp;
  sample::buildSampleGame(kNoonDay, kNoonMinute).writeTo(temp.path() / "game");
  const RecordedRun run = recordRun(temp, temp / "capture.cap");
  ASSERT_EQ(run.status, 0) << run.console;
  {
    std::ofstream out(temp / "script", std::ios::binary);
    out << run.script;
  }
  const std::string command = std::string("'") + ORREL_PEAK_METER + "' 2 '" + (temp / "script") +
                              "' '" + ORREL_IO_FLOOR + "' >'" + (temp / "peaks") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "this system cannot meter a run with a seccomp user notification";
  }
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream peaks(temp / "peaks");
  for (int k = 0; k < 2; ++k) {
    long resident = 0;
    long fileBacked = 0;
    ASSERT_TRUE(peaks >> resident >> fileBacked);
    EXPECT_GT(fileBacked, 0);
    // The floor holds the whole script, every capture byte, in its memory.
    EXPECT_GT(resident - fileBacked, static_cast<long>(run.script.size() / 1024));
  }
}

}  // namespace
}  // namespace orrel
