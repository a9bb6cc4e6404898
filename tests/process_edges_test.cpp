// The real program as a child process, at the edges the operating system draws: a pipe whose
// reader has gone, a file-size limit, standard output shared with the capture or with standard
// error, and too little address space. Each run must end with its own message and status, keep
// what it wrote before, and never be ended by a signal or an abort.
#include <gtest/gtest.h>

#ifdef _WIN32
// These runs start the program with fork and exec, and the edges they reach are POSIX ones.
TEST(ProcessEdges, NeedAPosixProcess) {
  GTEST_SKIP() << "the child is started by fork and exec and meets POSIX signals, resource "
                  "limits and FIFOs, which Windows has not";
}
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

#include "fixture/game_builder.h"
#include "support/child_process.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::ChildOutcome;
using testkit::ChildSetup;
using testkit::faketimeInstalled;
using testkit::Pipe;
using testkit::runChild;
using testkit::RunOutcome;
using testkit::TempDirectory;

const std::string kWriteFailure = "** ERROR ** Unable to write to capture file.\r\n";
const std::string kOutOfMemory = "** ERROR ** Unable to allocate memory for data space.\r\n";

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

class ProcessEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    GameBuilder game;
    game.trader(5, "Bob", 3).avoid(5, 12).warps(22, {21}).travel(5, 22);
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    // The capture the same run writes in this process, under the same frozen clock.
    const RunOutcome reference = testkit::runInProcess({"Bob", temp / "reference.cap", "-KV", dir});
    ASSERT_EQ(reference.status, 0) << reference.err;
    referenceCapture = fileText(temp / "reference.cap");
  }

  void TearDown() override { EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before); }

  // The console of Bob's run up to and including "Writing capture".
  std::string consoleThroughWriting(const std::string& capture) const {
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
           fixture::readingLines(dir, 6) + "Player #5, corp #3\r\nWriting " + capture + "\r\n";
  }

  TempDirectory temp;
  const std::string dir = temp / "game/";
  std::map<std::string, std::vector<std::uint8_t> > before;
  std::string referenceCapture;
  testkit::ChildFiles files;
};

// Standard output whose reader is gone before the run begins: the console is lost, the run is
// not. A finished run still says 0, a failed one still reports on standard error.
TEST_F(ProcessEdges, StandardOutputClosedEarlyNeitherEndsNorChangesTheRun) {
  if (!faketimeInstalled()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  struct Case {
    std::string trader;
    int status;
    std::string err;
  };
  for (const Case& c :
       {Case{"Bob", 0, ""},
        Case{"Eve", 1, "** ERROR ** Did not find match for user name \"Eve\".\r\n"}}) {
    SCOPED_TRACE(c.trader);
    std::filesystem::remove(temp.path() / "out.cap");
    Pipe readerGone;
    readerGone.closeRead();
    ChildSetup setup{{c.trader, temp / "out.cap", "-KV", dir}};
    setup.out = readerGone.write;
    setup.frozenClock = true;
    const ChildOutcome run = runChild(setup);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(fileText(temp / "out.cap"), referenceCapture);
    }
  }
}

// The capture sent to standard output, whose reader is gone: a failed write, not a signal.
TEST_F(ProcessEdges, ACaptureIntoAPipeWithoutReaderIsAFailedWrite) {
  Pipe readerGone;
  readerGone.closeRead();
  ChildSetup setup{{"Bob", "/dev/stdout", "-KV", dir}};
  setup.out = readerGone.write;
  const ChildOutcome run = runChild(setup);
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kWriteFailure);
}

// A FIFO whose reader goes away while the capture is being written into it: its buffer is made
// smaller than the capture, so the program is still writing (or blocked writing) when the
// reader closes. A failed write, not a signal; the progress lines are all there.
TEST_F(ProcessEdges, ACaptureFifoWhoseReaderGoesIsAFailedWrite) {
  const std::string fifo = temp / "capture.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int buffer = ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(buffer, 0);
  ASSERT_GT(referenceCapture.size(), 2 * static_cast<std::size_t>(buffer));
  ChildSetup setup{{"Bob", fifo, "-KV", dir}};
  setup.whileRunning = [&reader](const std::string& out, bool quiet) {
    if (reader >= 0 && (quiet || out.find("\r\nWriting ") != std::string::npos)) {
      ::close(reader);
      reader = -1;
    }
  };
  const ChildOutcome run = runChild(setup);
  if (reader >= 0) {
    ::close(reader);
  }
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kWriteFailure);
  EXPECT_EQ(run.out, consoleThroughWriting(fifo));
}

// A file-size limit stops the capture part way: the bytes up to the limit stay, every progress
// line before it stays, and the run reports a failed write.
TEST_F(ProcessEdges, AFileSizeLimitIsAFailedWriteThatKeepsWhatCameBefore) {
  if (!faketimeInstalled()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  ASSERT_GT(referenceCapture.size(), 1000U);
  for (const rlim_t limit : {rlim_t{1}, rlim_t{1000}, rlim_t{referenceCapture.size() - 1}}) {
    SCOPED_TRACE(limit);
    ChildSetup setup{{"Bob", temp / "out.cap", "-KV", dir}};
    setup.fileSize = limit;
    setup.frozenClock = true;
    const ChildOutcome run = runChild(setup);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kWriteFailure);
    EXPECT_EQ(run.out, consoleThroughWriting(temp / "out.cap"));
    EXPECT_EQ(fileText(temp / "out.cap"), referenceCapture.substr(0, limit));
  }
}

// The capture is the very file standard output writes: it follows "Writing ..." whole, and
// "Done." follows it; nothing is overwritten or emptied.
TEST_F(ProcessEdges, ACaptureThatIsStandardOutputFollowsTheConsoleLines) {
  if (!faketimeInstalled()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  const std::string redirected = temp / "console.txt";
  struct Case {
    const char* label;
    bool toFile;  // standard output sent to a file, else to a pipe
    std::string capture;
  };
  for (const Case& c : {Case{"pipe", false, "/dev/stdout"}, Case{"file", true, "/dev/stdout"},
                        Case{"the file by its name", true, redirected}}) {
    SCOPED_TRACE(c.label);
    ChildSetup setup{{"Bob", c.capture, "-KV", dir}};
    setup.frozenClock = true;
    if (c.toFile) {
      setup.out = files.create(redirected);
    }
    const ChildOutcome run = runChild(setup);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(c.toFile ? fileText(redirected) : run.out,
              consoleThroughWriting(c.capture) + referenceCapture + "Done.\r\n");
  }
}

// Standard output and standard error into one pipe, as "2>&1 | less" sends them: every line in
// the order the run wrote it, the progress lines before the report.
TEST_F(ProcessEdges, StandardOutputReachesASharedStreamBeforeTheReport) {
  std::filesystem::remove(temp.path() / "game" / "ALIENS.DAT");
  ChildSetup setup{{"Bob", temp / "out.cap", "-KV", dir}};
  setup.errToOut = true;
  const ChildOutcome run = runChild(setup);
  ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
                         fixture::readingLines(dir, 2) +
                         "** ERROR ** Unable to open the alien data file, " + dir +
                         "ALIENS.DAT.\r\n          : No such file or directory\n");
  before.erase((temp.path() / "game" / "ALIENS.DAT").string());
}

// Too little address space, at limits from well below what a run needs up to the first that
// is enough: wherever the allocation fails, the run reports it and exits 1. Below the range
// where the program reaches its own code, the system's loader refuses to start it (127).
TEST_F(ProcessEdges, TooLittleMemoryIsReportedNeverAnAbort) {
  if (testkit::kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit tested";
  }
  if (testkit::kLacksOwnAddressSpaceLimit) {
    GTEST_SKIP() << testkit::kLacksOwnAddressSpaceLimit;
  }
  const auto runUnder = [this](rlim_t limit) {
    ChildSetup setup{{"Bob", temp / "out.cap", "-KV", dir}};
    setup.addressSpace = limit;
    return runChild(setup);
  };
  constexpr rlim_t kStep = 8 * 1024;
  rlim_t enough = 1024 * 1024;
  while (enough < rlim_t{1} << 32 && runUnder(enough).status != 0) {
    enough += 64 * 1024;
  }
  ASSERT_LT(enough, rlim_t{1} << 32) << "no limit let the run finish";
  const std::string wholeConsole = consoleThroughWriting(temp / "out.cap") + "Done.\r\n";
  int reported = 0;
  for (rlim_t limit = enough - 96 * kStep; limit <= enough; limit += kStep) {
    SCOPED_TRACE(limit);
    const ChildOutcome run = runUnder(limit);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status << ": " << run.err;
    if (run.status == 127 && run.out.empty()) {
      continue;  // the loader could not map the program's libraries
    }
    EXPECT_EQ(wholeConsole.rfind(run.out, 0), 0U) << run.out;
    if (run.status == 0) {
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, wholeConsole);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, kOutOfMemory);
      ++reported;
    }
  }
  EXPECT_GT(reported, 0) << "no limit made an allocation fail inside the run";
}

}  // namespace
}  // namespace orrel
#endif
