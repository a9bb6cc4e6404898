// The typed export on the largest game a run can meet, with less address space than the run
// needs: wherever an allocation fails, the run ends with the one message for it and status 1,
// never a signal; a run that got as far as the export leaves its capture whole and no export.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "fixture/game_builder.h"
#include "gamedata/game_clock.h"
#include "sample_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

#ifndef _WIN32
using testkit::RunOutcome;
using testkit::TempDirectory;

// The lines of a capture or an export that show the moment of the run. The real program reads
// the real clock (a clock faked from outside does not survive so little address space), so the
// outputs of two runs are compared without them.
constexpr const char* kMomentLines[] = {
    "Current Stats for ", "This game has been running for ",
    "\"clockSeconds\"",   "\"dayNumber\"",
    "\"minuteOfDay\"",    "\"timestamp\"",
    "\"localTime\"",      "\"daysRunning\"",
};

std::string withoutMoment(const std::string& text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    bool moment = false;
    for (const char* marker : kMomentLines) {
      moment = moment || line.find(marker) != std::string_view::npos;
    }
    if (!moment) {
      kept += line;
    }
    start = end;
  }
  return kept;
}

std::string fileText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

#endif

TEST(ExportMemory, RunningOutWhileTheExportIsWrittenLeavesTheCaptureWholeAndNoExport) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on a process's address space that a shell can set";
#else
  if (testkit::kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit tested";
  }
  if (testkit::kLacksOwnAddressSpaceLimit) {
    GTEST_SKIP() << testkit::kLacksOwnAddressSpaceLimit;
  }
  TempDirectory temp;
  // Every port last updated more than a month before the run: each stock has regained all it
  // can, so the moment of the run changes none.
  const std::int16_t monthAgo =
      static_cast<std::int16_t>(gameClockAt(std::time(nullptr)).dayNumber - 30);
  sample::buildMaximalGame(monthAgo, 0).writeTo(temp.path() / "game");
  const std::filesystem::path capture = temp.path() / "out.cap";
  const std::filesystem::path json = temp.path() / "out.json";
  const std::vector<std::string> arguments = {
      sample::kSampleTrader, temp / "out.cap", "-KV", temp / "game", "--json", temp / "out.json"};
  // Both outputs made afresh by each run, under a limit in KiB (0: none).
  const auto runUnder = [&](long limit) {
    std::filesystem::remove(capture);
    std::filesystem::remove(json);
    return testkit::runBinary(temp, limit == 0 ? "" : "ulimit -v " + std::to_string(limit) + " &&",
                              arguments);
  };

  const RunOutcome whole = runUnder(0);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string wholeCapture = withoutMoment(fileText(capture));
  const std::string wholeExport = withoutMoment(fileText(json));

  // The first limit, in steps of 256 KiB, that lets the run finish: a few MiB for this
  // program, far below the 64 MiB where the search gives up.
  long enough = 1024;
  while (enough < 64L * 1024 && runUnder(enough).status != 0) {
    enough += 256;
  }
  ASSERT_LT(enough, 64L * 1024) << "no limit let the run finish";

  // Every limit from that one down to where the system's loader can no longer start the
  // program: the report, the capture and the export's text are all formed in that range.
  int exportFailures = 0;
  for (long limit = enough; limit > 0; limit -= 32) {
    SCOPED_TRACE(limit);
    const RunOutcome run = runUnder(limit);
    if (run.status == 127 && run.out.empty()) {
      break;  // the loader could not map the program's libraries
    }
    if (run.status == 0) {
      EXPECT_EQ(run.out, whole.out);
      EXPECT_EQ(withoutMoment(fileText(capture)), wholeCapture);
      EXPECT_EQ(withoutMoment(fileText(json)), wholeExport);
      continue;
    }
    ASSERT_EQ(run.status, 1) << "ended otherwise: " << run.err;
    EXPECT_EQ(run.err, kOutOfMemoryMessage);
    EXPECT_EQ(run.out.find("Done."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(json)) << "an export was left behind";
    if (std::filesystem::exists(capture) && withoutMoment(fileText(capture)) == wholeCapture) {
      ++exportFailures;
    }
  }
  EXPECT_GT(exportFailures, 0) << "no limit made an allocation fail after the capture";
#endif
}

}  // namespace
}  // namespace orrel
