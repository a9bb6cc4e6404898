// Each of the six data files cut at every record boundary and one byte either side of it, the
// others whole: every run must stop at the first record the cut leaves short, with that record's
// message, after announcing exactly the files it opened, without opening a capture and without
// changing a game file. A file long enough for everything the run reads gives a complete run
// whose capture is that of the whole game.
//
// The expected outcome of each length is worked out here from the order in which a run reads:
//   KVDATA.DAT    126-byte records: the settings block (records 0 and 1), the trader pass
//                 (records 2 to 151), 1000 sectors, 400 ports, then 149 planets
//   SHIPFILE.DAT, ALIENS.DAT, KVCORP.DAT   read whole, record by record from record 0
//   AVOIDS.DAT, TRAVELS.DAT   only the trader's own record
// The runs use the in-memory file system: a cut file is a prefix of the whole one.
#include <gtest/gtest.h>

#include <set>

#include "fixture/game_builder.h"
#include "support/memory_file_system.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::MemoryFileSystem;

constexpr int kPlayer = 5;
constexpr std::size_t kMismatchesShown = 10;

// Bob is trader 5 of corporation 3. His avoids and travels records hold a sector each, and so do
// the records either side of his, so a run that read the wrong record would show it.
GameBuilder sweepGame() {
  GameBuilder game;
  game.trader(kPlayer, "Bob", 3)
      .avoid(kPlayer - 1, 11)
      .avoid(kPlayer, 12)
      .avoid(kPlayer + 1, 13)
      .warps(21, {22})
      .warps(22, {21})
      .warps(23, {21})
      .travel(kPlayer - 1, 21)
      .travel(kPlayer, 22)
      .travel(kPlayer + 1, 23);
  return game;
}

std::string ranOutOf(const std::string& what) {
  return "** ERROR ** Ran out of data " + what + ".\r\n";
}

// The message of a run over KVDATA.DAT cut to `length` bytes, or "" when nothing it reads is
// missing. Only whole records count: a record cut anywhere inside is short.
std::string gameDataMessage(std::size_t length) {
  using Stream = GameDataStream;
  const int whole = static_cast<int>(length / kRecordSize);
  if (whole < Stream::settingsRecords) {
    return ranOutOf("game info");
  }
  if (whole < Stream::firstSector) {  // trader record `whole` is the first short one
    return ranOutOf("reading player #" + std::to_string(whole));
  }
  if (whole < Stream::firstPort) {  // the sector block holds whole - firstSector records
    return ranOutOf("reading info for sector #" + std::to_string(whole - Stream::firstSector + 1));
  }
  if (whole < Stream::firstPlanet) {
    return ranOutOf("reading info for port #" + std::to_string(whole - Stream::firstPort + 1));
  }
  if (whole < Stream::recordsRead) {  // planet j is stream record firstPlanet - 1 + j
    return ranOutOf("reading planet #" + std::to_string(whole - Stream::firstPlanet + 1));
  }
  return "";
}

// A file read whole, record by record: the first record not wholly present is the one named.
std::string recordFileMessage(std::size_t length, GameFile file, const std::string& what) {
  const GameFileInfo& info = gameFileInfo(file);
  const std::size_t whole = length / info.recordSize;
  return whole < static_cast<std::size_t>(info.recordsRead)
             ? ranOutOf("reading " + what + " #" + std::to_string(whole))
             : "";
}

std::string predictedMessage(GameFile file, std::size_t length) {
  const std::string player = "for player #" + std::to_string(kPlayer);
  switch (file) {
    case GameFile::gameData:
      return gameDataMessage(length);
    case GameFile::ships:
      return recordFileMessage(length, file, "ship for player");
    case GameFile::aliens:
      return recordFileMessage(length, file, "alien");
    case GameFile::corps:
      return recordFileMessage(length, file, "corp");
    case GameFile::avoids:
      return length < (kPlayer + 1) * kSectorBitmapSize ? ranOutOf("reading avoids " + player) : "";
    case GameFile::travels:
      return length < (kPlayer + 1) * kSectorBitmapSize ? ranOutOf("reading travels " + player)
                                                        : "";
  }
  return "?";
}

// What the console shows: the files up to and including the one that failed, or the whole run.
std::string predictedOut(GameFile cutFile, bool completes) {
  const int opened = completes ? kGameFileCount : readingPosition(cutFile) + 1;
  std::string out = std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
                    fixture::readingLines("game", opened);
  if (completes) {
    out += "Player #5, corp #3\r\nWriting out.cap\r\nDone.\r\n";
  }
  return out;
}

std::vector<std::string> predictedReads(GameFile cutFile, bool completes) {
  std::vector<std::string> paths;
  const int last = completes ? kGameFileCount - 1 : readingPosition(cutFile);
  for (int k = 0; k <= last; ++k) {
    paths.push_back(fixture::shownDataPath("game", fixture::fileName(fixture::kReadingOrder[k])));
  }
  return paths;
}

// Every record boundary of the whole file, one byte either side of each, and one byte beyond
// the end; for KVDATA.DAT also every length of the settings block.
std::set<std::size_t> sweepLengths(GameFile file, std::size_t wholeLength) {
  std::set<std::size_t> lengths;
  const std::size_t size = fixture::recordSize(file);
  for (std::size_t boundary = 0; boundary <= wholeLength; boundary += size) {
    if (boundary > 0) {
      lengths.insert(boundary - 1);
    }
    lengths.insert(boundary);
    lengths.insert(boundary + 1);
  }
  if (file == GameFile::gameData) {
    for (std::size_t length = 0; length <= SettingsBlock::size; ++length) {
      lengths.insert(length);
    }
  }
  return lengths;
}

struct SweepRun {
  testkit::RunOutcome outcome;
  testkit::MemoryGame memory;
};

void runOver(const GameBuilder& game, GameFile cutFile, std::size_t length, SweepRun& run) {
  for (const GameFile file : fixture::kReadingOrder) {
    std::vector<std::uint8_t> bytes = game.contents(file);
    if (file == cutFile) {
      bytes.resize(length, 0);
    }
    run.memory.add(fixture::fileName(file), std::move(bytes));
  }
  run.outcome = testkit::runInProcess({"Bob", "out.cap", "-KV", "game"}, testkit::kDefaultClock,
                                      "UTC0", &run.memory.files);
}

// Everything wrong with one run, or "" when it went as predicted.
std::string mismatches(const SweepRun& run, GameFile cutFile, std::size_t length,
                       const std::vector<std::uint8_t>& wholeCapture) {
  const std::string message = predictedMessage(cutFile, length);
  const bool completes = message.empty();
  std::string found;
  const auto expectEqual = [&found](const char* what, const auto& actual, const auto& expected) {
    if (actual != expected) {
      found += std::string("\n  ") + what + ": " + ::testing::PrintToString(actual) +
               "\n    expected " + ::testing::PrintToString(expected);
    }
  };
  expectEqual("stderr", run.outcome.err, message);
  expectEqual("stdout", run.outcome.out, predictedOut(cutFile, completes));
  expectEqual("exit status", run.outcome.status, completes ? 0 : 1);
  expectEqual("files read", run.memory.files.readsOpened, predictedReads(cutFile, completes));
  expectEqual("captures opened", run.memory.files.writesOpened,
              completes ? std::vector<std::string>{"out.cap"} : std::vector<std::string>{});
  if (const std::string changed = run.memory.changedFile(); !changed.empty()) {
    found += "\n  " + changed + " changed";
  }
  if (completes) {
    const MemoryFileSystem::Entry* capture = run.memory.files.find("out.cap");
    if (capture != nullptr && capture->bytes != wholeCapture) {
      found += "\n  the capture differs from that of the whole game";
    }
  }
  return found;
}

class CutDataFile : public ::testing::TestWithParam<GameFile> {};

TEST_P(CutDataFile, EveryCutEndsAtTheFirstShortRecord) {
  const GameFile cutFile = GetParam();
  const GameBuilder game = sweepGame();
  const std::size_t wholeLength = game.contents(cutFile).size();

  SweepRun whole;
  runOver(game, cutFile, wholeLength, whole);
  ASSERT_EQ(whole.outcome.status, 0) << whole.outcome.err;
  const std::vector<std::uint8_t> wholeCapture = whole.memory.files.find("out.cap")->bytes;

  std::size_t failed = 0;
  std::size_t completed = 0;
  const std::set<std::size_t> lengths = sweepLengths(cutFile, wholeLength);
  for (const std::size_t length : lengths) {
    SweepRun run;
    runOver(game, cutFile, length, run);
    completed += run.outcome.status == 0 ? 1 : 0;
    const std::string found = mismatches(run, cutFile, length, wholeCapture);
    if (!found.empty() && ++failed <= kMismatchesShown) {
      ADD_FAILURE() << fixture::fileName(cutFile) << " cut to " << length << " bytes:" << found;
    }
  }
  EXPECT_EQ(failed, 0u) << "lengths that went wrong, of " << lengths.size() << " tried (only the "
                        << kMismatchesShown << " first are shown)";
  // The sweep reaches both sides of the last byte a run needs.
  EXPECT_GT(completed, 0u);
  EXPECT_LT(completed, lengths.size());
}

INSTANTIATE_TEST_SUITE_P(TruncationSweep, CutDataFile, ::testing::ValuesIn(fixture::kReadingOrder),
                         [](const auto& info) {
                           const std::string name = fixture::fileName(info.param);
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace orrel
