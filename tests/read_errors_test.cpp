// A data file that opens but whose reading fails part way with a system error (a bad sector, a
// network drive gone): the run keeps the "Ran out of data" message of the record it was reading
// and adds the system's text for the error as the system error line. (Stopping at the very same
// places because the file ends there stays a plain short read: see the fault injection tests.)
#include <gtest/gtest.h>

#include <ostream>

#ifdef _WIN32
#include <windows.h>
#endif

#include "fixture/game_builder.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::MemoryGame;
using testkit::RunOutcome;

constexpr const char* kDiskError = "Input/output error";

constexpr std::size_t recordStart(int k) { return static_cast<std::size_t>(k) * kRecordSize; }

struct ReadErrorCase {
  const char* label;
  GameFile file;
  std::size_t readableBytes;  // how far reading gets before the error
  const char* message;
};

void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.label; }

class ReadError : public ::testing::TestWithParam<ReadErrorCase> {
 protected:
  // Bob's game in memory, reading the case's file stopped where the case says by an error with
  // the system's text given.
  RunOutcome runStoppedBy(const std::string& systemError) {
    const ReadErrorCase& c = GetParam();
    GameBuilder game;
    game.trader(5, "Bob", 3).travel(5, 22);
    memory.addGame(game);
    memory.files.file(memory.path(c.file)).readableBytes = c.readableBytes;
    memory.files.file(memory.path(c.file)).readFailure = systemError;
    return testkit::runInProcess({"Bob", "out.cap", "-KV", "game"}, testkit::kDefaultClock, "UTC0",
                                 &memory.files);
  }

  std::string consoleThroughReading() const {
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
           fixture::readingLines("game", readingPosition(GetParam().file) + 1);
  }

  MemoryGame memory;
};

TEST_P(ReadError, KeepsTheMessageAndAddsTheSystemsText) {
  const RunOutcome run = runStoppedBy(kDiskError);
  EXPECT_EQ(run.err, std::string(GetParam().message) + "          : " + kDiskError + "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, consoleThroughReading());
  EXPECT_TRUE(memory.files.writesOpened.empty());
  EXPECT_EQ(memory.changedFile(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadError,
    ::testing::Values(
        ReadErrorCase{"settings", GameFile::gameData, 10,
                      "** ERROR ** Ran out of data game info.\r\n"},
        ReadErrorCase{"traderPass", GameFile::gameData, recordStart(5) + 60,
                      "** ERROR ** Ran out of data reading player #5.\r\n"},
        ReadErrorCase{"sectorBlock", GameFile::gameData,
                      recordStart(GameDataStream::sectorRecord(501)) + 60,
                      "** ERROR ** Ran out of data reading info for sector #501.\r\n"},
        ReadErrorCase{"portBlock", GameFile::gameData, recordStart(GameDataStream::portRecord(1)),
                      "** ERROR ** Ran out of data reading info for port #1.\r\n"},
        ReadErrorCase{"planetPass", GameFile::gameData,
                      recordStart(GameDataStream::planetRecord(2)) + 1,
                      "** ERROR ** Ran out of data reading planet #2.\r\n"},
        ReadErrorCase{"ships", GameFile::ships, 3 * ShipRecord::size + 1,
                      "** ERROR ** Ran out of data reading ship for player #3.\r\n"},
        ReadErrorCase{"aliens", GameFile::aliens, 0,
                      "** ERROR ** Ran out of data reading alien #0.\r\n"},
        ReadErrorCase{"corps", GameFile::corps, 1,
                      "** ERROR ** Ran out of data reading corp #0.\r\n"},
        ReadErrorCase{"avoids", GameFile::avoids, 5 * kSectorBitmapSize + 131,
                      "** ERROR ** Ran out of data reading avoids for player #5.\r\n"},
        ReadErrorCase{"travels", GameFile::travels, 5 * kSectorBitmapSize,
                      "** ERROR ** Ran out of data reading travels for player #5.\r\n"}),
    [](const ::testing::TestParamInfo<ReadErrorCase>& info) { return info.param.label; });

#ifdef _WIN32
// Another program holding a lock on the game's settings (the game writing them) longer than the
// run waits: the read is reported with the system's text for the lock, after the retries.
TEST(LockedRead, IsReportedWithTheSystemsTextOnceTheRetriesAreSpent) {
  testkit::TempDirectory temp;
  GameBuilder game;
  game.trader(5, "Bob", 3);
  game.writeTo(temp.path() / "game");
  const std::wstring data = (temp.path() / "game" / "KVDATA.DAT").wstring();
  const auto open = [&data](DWORD access) {
    return ::CreateFileW(data.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  };
  const HANDLE holder = open(GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  ASSERT_NE(
      ::LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 4096, 0, &whole),
      0);
  // A system that does not make reads wait for such locks (wine) cannot show the case.
  const HANDLE reader = open(GENERIC_READ);
  char probe = 0;
  DWORD got = 0;
  const bool readRefused = ::ReadFile(reader, &probe, 1, &got, nullptr) == 0;
  ::CloseHandle(reader);
  if (!readRefused) {
    ::UnlockFileEx(holder, 0, 4096, 0, &whole);
    ::CloseHandle(holder);
    GTEST_SKIP() << "this system lets a read through another program's lock";
  }
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "/KV", temp / "game"});
  ::UnlockFileEx(holder, 0, 4096, 0, &whole);
  ::CloseHandle(holder);
  const std::string message = "** ERROR ** Ran out of data game info.\r\n          : ";
  EXPECT_EQ(run.err.substr(0, message.size()), message) << run.err;
  EXPECT_GT(run.err.size(), message.size() + 1);
  EXPECT_EQ(run.err.back(), '\n');
  EXPECT_EQ(run.status, 1);
}
#endif

}  // namespace
}  // namespace orrel
