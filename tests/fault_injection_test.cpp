// Runs that meet a fault after a good start: a capture the disk stops taking part way through, a
// data file that opens but cannot be read, and on the real disk the odd things a data or capture
// path can name (a directory, a FIFO, a link to nowhere, another name for a game file). Each run
// must end with the message belonging to where it stopped, must not hang, and must leave every
// game file as it was.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <ostream>

#include "fixture/game_builder.h"
#include "support/memory_file_system.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::MemoryFileSystem;
using testkit::MemoryGame;
using testkit::RunOutcome;
using testkit::TempDirectory;

const std::string kWriteFailure = "** ERROR ** Unable to write to capture file.\r\n";

// Bob is trader 5 of corporation 3, and has avoided and visited a sector so that the capture's
// listings are not all empty.
GameBuilder bobsGame() {
  GameBuilder game;
  game.trader(5, "Bob", 3).avoid(5, 12).warps(22, {21}).travel(5, 22);
  return game;
}

// Bob's game in memory under "game/".
MemoryGame bobsMemoryGame() {
  MemoryGame memory;
  memory.addGame(bobsGame());
  return memory;
}

RunOutcome runInMemory(MemoryFileSystem& files) {
  return testkit::runInProcess({"Bob", "out.cap", "-KV", "game"}, testkit::kDefaultClock, "UTC0",
                               &files);
}

void expectGameUnchanged(const MemoryGame& memory) {
  EXPECT_EQ(memory.changedFile(), "") << "changed by the run";
}

// The console up to and including "Reading" the first `filesOpened` data files of the directory
// typed.
std::string outputThroughReading(const std::string& directory, int filesOpened) {
  return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
         fixture::readingLines(directory, filesOpened);
}

std::string join(const std::vector<std::string>& pieces, std::size_t count) {
  std::string bytes;
  for (std::size_t k = 0; k < count; ++k) {
    bytes += pieces[k];
  }
  return bytes;
}

}  // namespace
}  // namespace orrel

// The capture refused part way: whatever reached the file before the fault stays there, the run
// reports a failed write and does not say "Done.".
namespace orrel {
namespace {

enum class CaptureFault { write, writeAfterStoring, close };
enum class Piece { first, middle, last };

struct CaptureFaultCase {
  const char* label;
  CaptureFault fault;
  Piece piece;  // which piece's write fails (not used for a close)
};

void PrintTo(const CaptureFaultCase& c, std::ostream* os) { *os << c.label; }

class FaultInCapture : public ::testing::TestWithParam<CaptureFaultCase> {
 protected:
  // One clean run gives the pieces a capture of this game is written in.
  static void SetUpTestSuite() {
    MemoryGame memory = bobsMemoryGame();
    const RunOutcome run = runInMemory(memory.files);
    ASSERT_EQ(run.status, 0) << run.err;
    cleanPieces_ = memory.files.piecesWritten;
    cleanOut_ = run.out;
  }

  static std::vector<std::string> cleanPieces_;
  static std::string cleanOut_;
};

std::vector<std::string> FaultInCapture::cleanPieces_;
std::string FaultInCapture::cleanOut_;

TEST_P(FaultInCapture, KeepsThePiecesBeforeTheFaultAndReportsAFailedWrite) {
  const CaptureFaultCase& c = GetParam();
  const std::size_t pieces = cleanPieces_.size();
  ASSERT_GE(pieces, 3u);
  const std::size_t at = c.piece == Piece::first  ? 0
                         : c.piece == Piece::last ? pieces - 1
                                                  : pieces / 2;

  MemoryGame memory = bobsMemoryGame();
  MemoryFileSystem& files = memory.files;
  std::size_t kept = pieces;  // a close fails after everything was written
  if (c.fault == CaptureFault::write) {
    files.failWriteAt = at;
    kept = at;
  } else if (c.fault == CaptureFault::writeAfterStoring) {
    files.failAfterWriteAt = at;  // the piece was stored, then its write reported a failure
    kept = at + 1;
  } else {
    files.failClose = true;
  }
  const RunOutcome run = runInMemory(files);

  EXPECT_EQ(run.err, kWriteFailure);
  EXPECT_EQ(run.status, 1);
  const std::string done = "Done.\r\n";
  ASSERT_EQ(cleanOut_.substr(cleanOut_.size() - done.size()), done);
  EXPECT_EQ(run.out, cleanOut_.substr(0, cleanOut_.size() - done.size()));
  EXPECT_EQ(files.piecesWritten.size(), kept);
  const MemoryFileSystem::Entry* capture = files.find("out.cap");
  ASSERT_NE(capture, nullptr);
  const std::string expected = join(cleanPieces_, kept);
  const std::string held(capture->bytes.begin(), capture->bytes.end());
  const auto firstDifference =
      std::mismatch(held.begin(), held.end(), expected.begin(), expected.end());
  EXPECT_TRUE(held == expected) << "the capture holds " << held.size() << " bytes, expected "
                                << expected.size() << "; they part at byte "
                                << (firstDifference.first - held.begin());
  expectGameUnchanged(memory);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInCapture,
    ::testing::Values(CaptureFaultCase{"writeOfFirstPiece", CaptureFault::write, Piece::first},
                      CaptureFaultCase{"writeOfMiddlePiece", CaptureFault::write, Piece::middle},
                      CaptureFaultCase{"writeOfLastPiece", CaptureFault::write, Piece::last},
                      CaptureFaultCase{"writeAfterStoringFirstPiece",
                                       CaptureFault::writeAfterStoring, Piece::first},
                      CaptureFaultCase{"writeAfterStoringLastPiece",
                                       CaptureFault::writeAfterStoring, Piece::last},
                      CaptureFaultCase{"close", CaptureFault::close, Piece::last}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace orrel

// A data file that opens but stops delivering (a disk error part way, a seek refused): the run
// sees a short read and names the record it was reading, exactly as for a file cut there.
namespace orrel {
namespace {

// Where stream record k of KVDATA.DAT begins.
constexpr std::size_t recordStart(int k) { return static_cast<std::size_t>(k) * kRecordSize; }
// Where Bob's avoids and travels records begin.
constexpr std::size_t kTradersRecord = 5 * kSectorBitmapSize;

struct ReadFaultCase {
  const char* label;
  GameFile file;
  std::optional<std::size_t> readableBytes;  // none: every byte can be read
  bool seekFails;
  std::string error;  // "" when the run completes
};

void PrintTo(const ReadFaultCase& c, std::ostream* os) { *os << c.label; }

class FaultInDataFile : public ::testing::TestWithParam<ReadFaultCase> {};

TEST_P(FaultInDataFile, EndsWithTheMessageOfTheRecordBeingRead) {
  const ReadFaultCase& c = GetParam();
  MemoryGame memory = bobsMemoryGame();
  MemoryFileSystem& files = memory.files;
  files.file(memory.path(c.file)).readableBytes = c.readableBytes;
  files.file(memory.path(c.file)).seekFails = c.seekFails;

  const RunOutcome run = runInMemory(files);

  int opened = readingPosition(c.file);
  EXPECT_EQ(run.err, c.error);
  if (c.error.empty()) {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, outputThroughReading("game", 6) +
                           "Player #5, corp #3\r\nWriting out.cap\r\nDone.\r\n");
  } else {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, outputThroughReading("game", opened + 1));
    EXPECT_TRUE(files.writesOpened.empty());
  }
  expectGameUnchanged(memory);
}

// A game file that cannot be opened for writing (a read-only disk, or a mode the user cannot
// write) named as the capture: refused as a game file, never reported as a file that could not
// be opened.
TEST(ReadOnlyGame, AGameFileNamedAsTheCaptureIsRefusedBeforeWriteAccessIsAsked) {
  for (const GameFile file : fixture::kReadingOrder) {
    SCOPED_TRACE(fixture::fileName(file));
    MemoryGame memory = bobsMemoryGame();
    MemoryFileSystem& files = memory.files;
    for (const GameFile each : fixture::kReadingOrder) {
      files.file(memory.path(each)).readOnly = true;
    }
    const std::string capture = memory.path(file);
    const RunOutcome run = testkit::runInProcess({"Bob", capture, "-KV", "game"},
                                                 testkit::kDefaultClock, "UTC0", &files);
    EXPECT_EQ(run.err, "** ERROR ** The capture file \"" + capture +
                           "\" is a game data file; it is not overwritten.\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, outputThroughReading("game", 6) + "Player #5, corp #3\r\n");
    EXPECT_TRUE(files.writesOpened.empty());
    expectGameUnchanged(memory);
  }
}

std::string ranOutOf(const std::string& what) {
  return "** ERROR ** Ran out of data " + what + ".\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInDataFile,
    ::testing::Values(
        ReadFaultCase{"settingsNothing", GameFile::gameData, 0, false, ranOutOf("game info")},
        ReadFaultCase{"settingsLastByte", GameFile::gameData, SettingsBlock::size - 1, false,
                      ranOutOf("game info")},
        ReadFaultCase{"traderPassAtBob", GameFile::gameData, recordStart(5) + 60, false,
                      ranOutOf("reading player #5")},
        ReadFaultCase{"sectorBlockHalfway", GameFile::gameData,
                      recordStart(GameDataStream::sectorRecord(501)) + 60, false,
                      ranOutOf("reading info for sector #501")},
        ReadFaultCase{"portBlockLastRecord", GameFile::gameData,
                      recordStart(GameDataStream::portRecord(400)), false,
                      ranOutOf("reading info for port #400")},
        ReadFaultCase{"planetPass", GameFile::gameData,
                      recordStart(GameDataStream::planetRecord(101)) + 1, false,
                      ranOutOf("reading planet #101")},
        ReadFaultCase{"shipsNothing", GameFile::ships, 0, false,
                      ranOutOf("reading ship for player #0")},
        ReadFaultCase{"shipsHalfway", GameFile::ships, 76 * ShipRecord::size + 10, false,
                      ranOutOf("reading ship for player #76")},
        ReadFaultCase{"aliensNothing", GameFile::aliens, 0, false, ranOutOf("reading alien #0")},
        ReadFaultCase{"aliensHalfway", GameFile::aliens, 25 * AlienRecord::size, false,
                      ranOutOf("reading alien #25")},
        ReadFaultCase{"corpsNothing", GameFile::corps, 0, false, ranOutOf("reading corp #0")},
        ReadFaultCase{"corpsLastRecord", GameFile::corps,
                      50 * CorpRecord::size + CorpRecord::size - 1, false,
                      ranOutOf("reading corp #50")},
        ReadFaultCase{"avoidsNothing", GameFile::avoids, 0, false,
                      ranOutOf("reading avoids for player #5")},
        ReadFaultCase{"avoidsInsideBobsRecord", GameFile::avoids, kTradersRecord + 100, false,
                      ranOutOf("reading avoids for player #5")},
        ReadFaultCase{"avoidsSeekRefused", GameFile::avoids, std::nullopt, true,
                      ranOutOf("reading avoids for player #5")},
        ReadFaultCase{"travelsNothing", GameFile::travels, 0, false,
                      ranOutOf("reading travels for player #5")},
        ReadFaultCase{"travelsBeforeBobsRecord", GameFile::travels, kTradersRecord - 1, false,
                      ranOutOf("reading travels for player #5")},
        ReadFaultCase{"travelsSeekRefused", GameFile::travels, std::nullopt, true,
                      ranOutOf("reading travels for player #5")},
        // Only Bob's record is read: a fault just after it is never met.
        ReadFaultCase{"travelsStopAfterBobsRecord", GameFile::travels,
                      kTradersRecord + kSectorBitmapSize, false, ""}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace orrel

// A run that waits on a FIFO would hang the whole suite, so those runs go in a thread of their
// own. One still going after a while is failed, then let go: the FIFO's other end is opened (a
// writer is opened and closed again, so a reader sees the end of the data; a reader is kept
// open and drained, so a writer can finish).
namespace orrel {
namespace {

RunOutcome runWatched(const std::vector<std::string>& arguments, const std::string& fifo) {
  std::future<RunOutcome> pending =
      std::async(std::launch::async, [&arguments] { return testkit::runInProcess(arguments); });
  if (pending.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    return pending.get();
  }
  ADD_FAILURE() << "the run is still waiting on " << fifo;
#ifdef _WIN32
  return pending.get();
#else
  int reader = -1;
  while (pending.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      ::close(writer);
    }
    if (reader < 0) {
      reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    }
    char sink[4096];
    while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {
    }
  }
  if (reader >= 0) {
    ::close(reader);
  }
  return pending.get();
#endif
}

void makeFifo([[maybe_unused]] const std::filesystem::path& path) {
#ifdef _WIN32
  FAIL() << testkit::kLacksFifos;
#else
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
#endif
}

}  // namespace
}  // namespace orrel

// A data path on the real disk that is not a plain file.
namespace orrel {
namespace {

enum class Oddity { directory, fifo, danglingLink, linkToDirectory };

struct DataPathCase {
  Oddity oddity;
  GameFile file;
};

std::string describe(const DataPathCase& c) {
  static const char* const oddities[] = {"Directory", "Fifo", "DanglingLink", "LinkToDirectory"};
  const std::string name = fixture::fileName(c.file);
  return oddities[static_cast<int>(c.oddity)] + std::string("_") + name.substr(0, name.find('.'));
}

void PrintTo(const DataPathCase& c, std::ostream* os) { *os << describe(c); }

std::string openFailurePrefix(GameFile file) {
  switch (file) {
    case GameFile::gameData:
      return "** ERROR ** Unable to open the KV data file, ";
    case GameFile::ships:
      return "** ERROR ** Unable to open the trader's ship data file, ";
    case GameFile::aliens:
      return "** ERROR ** Unable to open the alien data file, ";
    case GameFile::corps:
      return "** ERROR ** Unable to open the corp data file, ";
    case GameFile::avoids:
      return "** ERROR ** Unable to open the avoids data file, ";
    case GameFile::travels:
      return "** ERROR ** Unable to open the travels data file, ";
  }
  return "?";
}

// The message for the first record of a file that delivers nothing.
std::string firstRecordMessage(GameFile file) {
  switch (file) {
    case GameFile::gameData:
      return ranOutOf("game info");
    case GameFile::ships:
      return ranOutOf("reading ship for player #0");
    case GameFile::aliens:
      return ranOutOf("reading alien #0");
    case GameFile::corps:
      return ranOutOf("reading corp #0");
    case GameFile::avoids:
      return ranOutOf("reading avoids for player #5");
    case GameFile::travels:
      return ranOutOf("reading travels for player #5");
  }
  return "?";
}

class FaultyDataPath : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(FaultyDataPath, IsRefusedOrReadsAsEmptyAndChangesNothing) {
  const DataPathCase& c = GetParam();
  if (c.oddity == Oddity::fifo && testkit::kLacksFifos != nullptr) {
    GTEST_SKIP() << testkit::kLacksFifos;
  }
  if ((c.oddity == Oddity::danglingLink || c.oddity == Oddity::linkToDirectory) &&
      testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  TempDirectory temp;
  bobsGame().omit(c.file).writeTo(temp.path() / "game");
  std::filesystem::create_directory(temp.path() / "elsewhere");
  const std::filesystem::path odd = temp.path() / "game" / fixture::fileName(c.file);
  switch (c.oddity) {
    case Oddity::directory:
      std::filesystem::create_directory(odd);
      break;
    case Oddity::fifo:
      makeFifo(odd);
      break;
    case Oddity::danglingLink:
      std::filesystem::create_symlink(temp.path() / "elsewhere" / "gone.dat", odd);
      break;
    case Oddity::linkToDirectory:
      std::filesystem::create_directory_symlink(temp.path() / "elsewhere", odd);
      break;
  }
  const auto before = fixture::snapshotDirectory(temp.path());
  const std::string directory = temp / "game/";

  const RunOutcome run = runWatched({"Bob", temp / "out.cap", "-KV", directory}, odd.string());

  int opened = readingPosition(c.file);
  const std::string openFailure = openFailurePrefix(c.file) +
                                  fixture::shownDataPath(directory, fixture::fileName(c.file)) +
                                  ".\r\n          : ";
  switch (c.oddity) {
    case Oddity::directory:
    case Oddity::linkToDirectory:
      EXPECT_EQ(run.err, openFailure + "Is a directory\n");
      break;
    case Oddity::danglingLink:
      EXPECT_EQ(run.err, openFailure + "No such file or directory\n");
      break;
    case Oddity::fifo:
      EXPECT_EQ(run.err, firstRecordMessage(c.file));
      ++opened;  // it opened, and was announced
      break;
  }
  EXPECT_EQ(run.out, outputThroughReading(directory, opened));
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));
  EXPECT_EQ(fixture::snapshotDirectory(temp.path()), before);
  EXPECT_TRUE(std::filesystem::is_symlink(odd) || std::filesystem::exists(odd)) << "removed";
}

std::vector<DataPathCase> everyOddityOfEveryFile() {
  std::vector<DataPathCase> cases;
  for (const Oddity oddity :
       {Oddity::directory, Oddity::fifo, Oddity::danglingLink, Oddity::linkToDirectory}) {
    for (const GameFile file : fixture::kReadingOrder) {
      cases.push_back({oddity, file});
    }
  }
  return cases;
}

std::string dataPathCaseName(const ::testing::TestParamInfo<DataPathCase>& info) {
  return describe(info.param);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyDataPath, ::testing::ValuesIn(everyOddityOfEveryFile()),
                         dataPathCaseName);

}  // namespace
}  // namespace orrel

// A capture path on the real disk that is not a plain new or old file.
namespace orrel {
namespace {

class FaultyCapturePath : public ::testing::Test {
 protected:
  void SetUp() override {
    bobsGame().writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
  }

  RunOutcome runTo(const std::string& capture) {
    return runWatched({"Bob", capture, "-KV", temp / "game/"}, capture);
  }

  void expectGameUnchanged() {
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }

  std::string readingAll() {
    return outputThroughReading(temp / "game/", 6) + "Player #5, corp #3\r\n";
  }

  TempDirectory temp;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

// A game file named as it is, by a path spelt another way (in another case where names ignore
// case), by a link, by a link whose target is spelt another way, by a link to that link, or by a
// second hard link: the same file, so it is refused before a byte of it changes.
TEST_F(FaultyCapturePath, AGameFileByAnyOfItsNamesIsRefused) {
  std::filesystem::create_hard_link(temp.path() / "game" / "KVCORP.DAT", temp.path() / "hard.cap");
  std::vector<std::string> captures = {temp / "game/KVDATA.DAT", temp / "game/../game/ALIENS.DAT",
                                       temp / "hard.cap"};
  if (testkit::kFileNamesIgnoreCase) {
    captures.push_back(temp / "game/./Avoids.Dat");
  }
  if (testkit::kLacksSymbolicLinks == nullptr) {
    std::filesystem::create_symlink(temp.path() / "game" / "TRAVELS.DAT", temp.path() / "link.cap");
    std::filesystem::create_symlink("game/./../game//SHIPFILE.DAT", temp.path() / "alias.cap");
    std::filesystem::create_symlink("alias.cap", temp.path() / "alias-of-alias.cap");
    for (const char* link : {"link.cap", "alias.cap", "alias-of-alias.cap"}) {
      captures.push_back(temp / link);
    }
  }
  for (const std::string& capture : captures) {
    const RunOutcome run = runTo(capture);
    EXPECT_EQ(run.err, "** ERROR ** The capture file \"" + capture +
                           "\" is a game data file; it is not overwritten.\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, readingAll()) << capture;
    expectGameUnchanged();
  }
}

// Opening a FIFO for writing without a reader fails at once rather than waiting for one.
TEST_F(FaultyCapturePath, AFifoWithNoReaderIsAnOpenFailure) {
  if (testkit::kLacksFifos != nullptr) {
    GTEST_SKIP() << testkit::kLacksFifos;
  }
  const std::string capture = temp / "pipe.cap";
  makeFifo(capture);
  const RunOutcome run = runTo(capture);
  EXPECT_EQ(run.err, "** ERROR ** Unable to open the capture file \"" + capture +
                         "\" for writing.\r\n          : No such device or address\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, readingAll());
  expectGameUnchanged();
}

// A link to a file not yet made is written through, as a shell's redirection would: the file it
// names is created and holds the capture, and the link stays a link.
TEST_F(FaultyCapturePath, ALinkToNoFileYetCreatesTheFileItNames) {
  if (testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  const RunOutcome plain = runTo(temp / "plain.cap");
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::filesystem::create_symlink("made.cap", temp.path() / "link.cap");

  const std::string capture = temp / "link.cap";
  const RunOutcome run = runTo(capture);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, readingAll() + "Writing " + capture + "\r\nDone.\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(temp.path() / "link.cap"));
  ASSERT_TRUE(std::filesystem::is_regular_file(temp.path() / "made.cap"));
  EXPECT_EQ(fixture::readFileBytes(temp.path() / "made.cap"),
            fixture::readFileBytes(temp.path() / "plain.cap"));
  expectGameUnchanged();
}

}  // namespace
}  // namespace orrel
