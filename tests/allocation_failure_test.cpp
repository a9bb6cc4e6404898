// Running out of memory at every allocation of a whole run, one run at a time: the real program,
// with an allocator preloaded that fails the n-th allocation once, for every n from the first
// allocation of the process to its last. Each run either completes with the very console,
// capture and export of a run where nothing failed, or ends with the allocation message alone
// and status 1, leaving no export behind; never a signal, never another message.
#include <gtest/gtest.h>

#if defined(_WIN32)
TEST(AllocationFailure, NeedsAPreloadedAllocator) {
  GTEST_SKIP() << "the allocator is replaced by preloading a library into the program, which "
                  "Windows does not do";
}
#else
#include <fstream>
#include <set>

#include "base/failure.h"
#include "fixture/game_builder.h"
#include "support/child_process.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::ChildOutcome;
using testkit::ChildSetup;
using testkit::TempDirectory;

class AllocationFailure : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (*ORREL_FAILING_ALLOCATOR == '\0') {
      GTEST_SKIP() << "this build has no allocator to preload: the sanitizers keep their own, a "
                      "statically linked program takes none, and an emulator's loader is not the "
                      "program's";
    }
    GameBuilder game;
    game.trader(5, "Bob", 3).avoid(5, 12).warps(22, {21}).travel(5, 22);
    game.writeTo(temp.path() / "game");
  }

  // A run whose allocation number `failing` fails (0: none does).
  ChildOutcome runFailing(unsigned long failing) {
    std::error_code ignored;
    std::filesystem::remove(temp.path() / "out.cap", ignored);
    std::filesystem::remove(temp.path() / "out.json", ignored);
    std::vector<std::string> arguments{"Bob", temp / "out.cap", "-KV", temp / "game/"};
    if (GetParam()) {
      arguments.insert(arguments.end(), {"--json", temp / "out.json"});
    }
    ChildSetup setup{arguments};
    setup.environment = {{"LD_PRELOAD", ORREL_FAILING_ALLOCATOR},
                         {"ORREL_FROZEN_CLOCK", std::to_string(testkit::kDefaultClock)},
                         {"ORREL_FAIL_ALLOCATION", std::to_string(failing)},
                         {"ORREL_ALLOCATION_COUNT", temp / "count"}};
    return testkit::runChild(setup);
  }

  TempDirectory temp;
};

TEST_P(AllocationFailure, AtEveryAllocationTheRunCompletesOrReportsIt) {
  const ChildOutcome clean = runFailing(0);
  ASSERT_TRUE(clean.exited && clean.status == 0) << clean.status << ": " << clean.err;
  const unsigned long allocations = std::stoul(fixture::readFileText(temp.path() / "count"));
  ASSERT_GT(allocations, 20u);
  const std::string capture = fixture::readFileText(temp.path() / "out.cap");
  const std::string document = GetParam() ? fixture::readFileText(temp.path() / "out.json") : "";
  const std::set<std::string> afterFailure{"count", "game", "out.cap"};

  int reported = 0;
  for (unsigned long failing = 1; failing <= allocations; ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(allocations));
    const ChildOutcome run = runFailing(failing);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status << "; " << run.err;
    if (run.status == 0) {
      ASSERT_EQ(run.err, "");
      ASSERT_EQ(run.out, clean.out);
      ASSERT_EQ(fixture::readFileText(temp.path() / "out.cap"), capture);
      if (GetParam()) {
        ASSERT_EQ(fixture::readFileText(temp.path() / "out.json"), document);
      }
      continue;
    }
    ++reported;
    ASSERT_EQ(run.status, kExitFailure);
    ASSERT_EQ(run.err, kOutOfMemoryMessage);
    ASSERT_EQ(clean.out.rfind(run.out, 0), 0u) << run.out;
    // No export, and nothing half made beside it (the capture keeps what it had been given).
    std::set<std::string> left = testkit::entryNames(temp.path());
    left.insert("out.cap");
    ASSERT_EQ(left, afterFailure);
  }
  EXPECT_GT(reported, 0) << "no failed allocation reached the run";
}

INSTANTIATE_TEST_SUITE_P(Runs, AllocationFailure, ::testing::Bool(), [](const auto& info) {
  return info.param ? "withExport" : "captureOnly";
});

}  // namespace
}  // namespace orrel
#endif
