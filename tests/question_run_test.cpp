// The questions asked of the trader's known space, as whole runs over the hand-worked universe:
// the answer on standard output, every failure as a run reports it, and no file written.
//
// Bob (player 5) has travelled 1 (warps 2, 3), 2 (none), 3 (1, 2, 4, 5, 6, 7), 4 (3), 5, 6, 7,
// 8 (1), 13, 14, 16 and 1000 (999, 1), and avoids 1 and 1000. The reported ports are those of
// sectors 1 (BSS), 2 (SBS), 3 (SBB) and 16 (BBB).
#include <gtest/gtest.h>

#include "base/failure.h"
#include "hand_worked_universe.h"
#include "platform/console.h"
#include "run/command_line.h"
#include "run/run.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include "support/child_process.h"
#endif

namespace orrel {
namespace {

using namespace hand_worked;
using testkit::RunOutcome;

class QuestionRun : public HandWorkedRun {
 protected:
  RunOutcome ask(const std::vector<std::string>& question, bool quiet = false) {
    handWorkedUniverse().writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    std::vector<std::string> arguments{"Bob", "-KV", temp / "game"};
    if (quiet) {
      arguments.emplace_back(kQuietOption);
    }
    arguments.insert(arguments.end(), question.begin(), question.end());
    return testkit::runInProcess(arguments);
  }
  // What a run prints before the answer: the banner and the progress lines of the reading.
  std::string progress() const {
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
           fixture::readingLines(temp / "game/", 6) + "Player #5, corp #3\r\n";
  }
  // Nothing beside the game's directory, and the game as it was.
  void expectNoFileWritten() const {
    EXPECT_EQ(testkit::entryNames(temp.path()), std::set<std::string>{"game"});
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }
};

std::string line(const std::string& text) { return text + kPipeLineEnd; }

TEST_F(QuestionRun, ACourseIsOneLineOnStandardOutput) {
  struct Case {
    int from, to;
    const char* course;
    const char* quiet;
  };
  for (const Case& c : {
           Case{4, 2, "4 > 3 > 2 (2 hops)", "4 3 2"},
           Case{1, 4, "1 > 3 > 4 (2 hops)", "1 3 4"},          // from an avoided sector
           Case{4, 1, "4 > 3 > 1 (2 hops)", "4 3 1"},          // to one
           Case{1000, 999, "1000 > 999 (1 hop)", "1000 999"},  // to a sector never travelled
           Case{5, 5, "5 (0 hops)", "5"},
       }) {
    SCOPED_TRACE(c.course);
    const std::vector<std::string> question{kCourseOption, std::to_string(c.from),
                                            std::to_string(c.to)};
    const RunOutcome outcome = ask(question);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, progress() + line(c.course));
    EXPECT_EQ(outcome.err, "");
    const RunOutcome quiet = ask(question, true);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, line(c.quiet));
    EXPECT_EQ(quiet.err, "");
  }
  expectNoFileWritten();
}

TEST_F(QuestionRun, NoKnownCourseIsAFailureNamingBothSectors) {
  // 8 leads only to the avoided 1; 2 has no warps; 999 was never travelled.
  for (const auto& [from, to] : {std::pair{8, 2}, std::pair{2, 3}, std::pair{999, 1000}}) {
    const RunOutcome outcome = ask({kCourseOption, std::to_string(from), std::to_string(to)}, true);
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "** ERROR ** No known course from sector " + std::to_string(from) +
                               " to sector " + std::to_string(to) + ".\r\n");
  }
  expectNoFileWritten();
}

TEST_F(QuestionRun, PortsNearASectorByHopsThenSector) {
  // From 4: sector 3 at one warp, then 1 (avoided, so it ends the course) and 2 at two.
  const RunOutcome outcome = ask({kPortsNearOption, "4"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, progress() +
                             line("hop  sec B/S  amt 1  amt 2  amt 3  full 1  full 2  full 3") +
                             line("  1    3 SBB     50     -5  32767      0%      0%    -10%") +
                             line("  2    1 BSS   1500   2000    999     50%     80%     99%") +
                             line("  2    2 SBS   1000   1000   1000      5%      5%      5%"));
  EXPECT_EQ(outcome.err, "");
  // A sector's own port is the nearest, at no warps.
  EXPECT_EQ(ask({kPortsNearOption, "16"}, true).out,
            line("  0   16 BBB   3000      6   2996    100%      0%     99%"));
  // Nothing reachable is an answer too.
  const RunOutcome none = ask({kPortsNearOption, "14"}, true);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, line("No reported port can be reached from sector 14."));
  expectNoFileWritten();
}

TEST_F(QuestionRun, ABadSectorOrAnOutputIsAUsageError) {
  for (const std::vector<std::string>& question :
       {std::vector<std::string>{kCourseOption, "1", "1001"},
        std::vector<std::string>{kPortsNearOption, "x"},
        std::vector<std::string>{kPortsNearOption, "4", "cap.txt"},
        std::vector<std::string>{kCourseOption, "1", "2", kJsonOption, "x.json"}}) {
    const RunOutcome outcome = ask(question);
    EXPECT_EQ(outcome.status, kExitUsage);
    EXPECT_EQ(outcome.out, testkit::kBanner);
    EXPECT_NE(outcome.err.find(kUsageLine), std::string::npos) << outcome.err;
  }
  expectNoFileWritten();
}

TEST_F(QuestionRun, AReadingFailureIsTheRunsOwn) {
  fixture::GameBuilder game = handWorkedUniverse();
  game.omit(fixture::GameFile::travels);
  game.writeTo(temp.path() / "game");
  const RunOutcome outcome =
      testkit::runInProcess({"Bob", "-KV", temp / "game", kCourseOption, "1", "2"});
  const RunOutcome capture = run("Bob", game);
  EXPECT_EQ(outcome.status, capture.status);
  EXPECT_EQ(outcome.err, capture.err);
  EXPECT_NE(outcome.err, "");
}

// The real program: its exit statuses and the line end of its answer.
TEST_F(QuestionRun, TheProgramAnswersOnItsStandardOutput) {
  handWorkedUniverse().writeTo(temp.path() / "game");
  const RunOutcome found = testkit::runBinary(
      temp, "", {"Bob", "--quiet", "-KV", temp / "game", kCourseOption, "4", "2"});
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, line("4 3 2"));
  const RunOutcome none = testkit::runBinary(
      temp, "", {"Bob", "--quiet", "-KV", temp / "game", kCourseOption, "8", "2"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "** ERROR ** No known course from sector 8 to sector 2.\r\n");
}

#ifndef _WIN32

// The answers and the list of the traders are what the run is for: standard output that does
// not take them (a full disk, a reader gone) fails the run with the system's reason, as a
// capture on standard output that cannot be written does.
TEST_F(QuestionRun, AnAnswerThatCannotBeWrittenFailsTheRun) {
  handWorkedUniverse().writeTo(temp.path() / "game");
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  testkit::Pipe closed;
  closed.closeRead();
  struct Stream {
    int fd;
    const char* reason;
  };
  for (const Stream stream :
       {Stream{full, "No space left on device"}, Stream{closed.write, "Broken pipe"}}) {
    for (const std::vector<std::string>& question :
         {std::vector<std::string>{"Bob", kCourseOption, "4", "2"},
          std::vector<std::string>{"Bob", kPortsNearOption, "4"},
          std::vector<std::string>{kTradersOption}, std::vector<std::string>{kVersionOption}}) {
      for (const bool quiet : {false, true}) {
        SCOPED_TRACE(question[question.size() > 1 ? 1 : 0] + ", " + stream.reason +
                     (quiet ? ", quiet" : ""));
        testkit::ChildSetup setup{question};
        setup.arguments.insert(setup.arguments.end(), {"-KV", temp / "game"});
        if (quiet) {
          setup.arguments.emplace_back(kQuietOption);
        }
        setup.out = stream.fd;
        const testkit::ChildOutcome child = testkit::runChild(setup);
        ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
        EXPECT_EQ(child.status, kExitFailure);
        EXPECT_EQ(child.err,
                  std::string(kStandardOutputFailure) + "          : " + stream.reason + "\n");
      }
    }
  }
  ::close(full);
}

#endif

}  // namespace
}  // namespace orrel
