// Game files read through a buffer: every request still answers with exactly the bytes that
// arrived, records come from few large reads, a seek drops what was read ahead, and a game file
// cut short on disk ends a whole run with the same message, at the same record, as the same
// file read unbuffered from memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "fixture/game_builder.h"
#include "platform/buffered_read_file.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::TempDirectory;

constexpr std::size_t kBlock = kReadAheadBytes;

std::vector<std::uint8_t> patternBytes(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t k = 0; k < length; ++k) {
    bytes[k] = static_cast<std::uint8_t>((k * 7 + k / 251) % 256);
  }
  return bytes;
}

// A file in memory that notes the size of every request made of it.
class CountingFile : public ReadFile {
 public:
  CountingFile(const std::vector<std::uint8_t>& bytes, std::vector<std::size_t>& requests)
      : bytes_(bytes), requests_(requests) {}
  std::size_t read(std::uint8_t* out, std::size_t count) override {
    requests_.push_back(count);
    const std::size_t start = std::min<std::size_t>(position_, bytes_.size());
    std::size_t k = std::min(count, bytes_.size() - start);
    // A read that reaches the failing byte stops just before it, with the system's text.
    error_.clear();
    if (failAt && start + k > *failAt) {
      k = *failAt > start ? *failAt - start : 0;
      error_ = "Input/output error";
    }
    if (k > 0) {
      std::memcpy(out, bytes_.data() + start, k);
    }
    position_ = start + k;
    return k;
  }
  bool seek(std::uint64_t offset) override {
    position_ = static_cast<std::size_t>(offset);
    return true;
  }
  const std::string& readError() const override { return error_; }
  FileIdentity identity() const override { return {1, 2}; }

  std::optional<std::size_t> failAt;  // the first byte that cannot be read, if any

 private:
  std::string error_;
  const std::vector<std::uint8_t>& bytes_;
  std::vector<std::size_t>& requests_;
  std::size_t position_ = 0;
};

struct Buffered {
  explicit Buffered(std::vector<std::uint8_t> contents, std::uint64_t size)
      : bytes(std::move(contents)) {
    auto counting = std::make_unique<CountingFile>(bytes, requests);
    inner = counting.get();
    file = readThroughBuffer(std::move(counting), size);
  }
  explicit Buffered(std::vector<std::uint8_t> contents) : Buffered(contents, contents.size()) {}

  // One request of `count` bytes: the bytes that arrived.
  std::vector<std::uint8_t> read(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    out.resize(file->read(out.data(), count));
    return out;
  }
  std::vector<std::uint8_t> slice(std::size_t from, std::size_t count) const {
    const std::size_t start = std::min(from, bytes.size());
    const std::size_t end = std::min(from + count, bytes.size());
    return {bytes.begin() + static_cast<std::ptrdiff_t>(start),
            bytes.begin() + static_cast<std::ptrdiff_t>(end)};
  }

  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> requests;
  std::unique_ptr<ReadFile> file;
  CountingFile* inner = nullptr;  // the file under the buffer
};

// Files of every length around a record and a block boundary, read record by record to their
// end: each answer holds the next bytes of the file, as many as it still had.
TEST(BufferedReading, EveryRequestAnswersWithTheBytesThatArrived) {
  const std::size_t record = kRecordSize;
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, record - 1, record, record + 1,
                                   kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + record / 2}) {
    Buffered file(patternBytes(length));
    for (std::size_t at = 0;; at += record) {
      const std::vector<std::uint8_t> got = file.read(record);
      ASSERT_EQ(got, file.slice(at, record)) << "a file of " << length << " bytes, at " << at;
      if (got.size() < record) {
        break;
      }
    }
  }
}

// Records come out of blocks; a block asks for no more than the file holds, so the file's end
// costs no read of its own; a large request goes straight into place.
TEST(BufferedReading, ReadsRecordsInBlocksAndLargeRequestsStraightIntoPlace) {
  const std::size_t length = 2 * kBlock + 7232;
  Buffered file(patternBytes(length));
  std::size_t at = 0;
  for (int k = 0; k < 100; ++k, at += kRecordSize) {
    ASSERT_EQ(file.read(kRecordSize), file.slice(at, kRecordSize));
  }
  EXPECT_EQ(file.requests, (std::vector<std::size_t>{kBlock}));
  ASSERT_EQ(file.read(kBlock - 168), file.slice(at, kBlock - 168));
  at += kBlock - 168;
  EXPECT_EQ(file.requests, (std::vector<std::size_t>{kBlock, kBlock}));
  ASSERT_EQ(file.read(length - at), file.slice(at, length - at));
  EXPECT_EQ(file.requests, (std::vector<std::size_t>{kBlock, kBlock, 7232}));
  // At the end: the next request finds nothing.
  EXPECT_TRUE(file.read(kRecordSize).empty());
  EXPECT_EQ(file.requests.size(), 4u);

  Buffered large(patternBytes(5 * kBlock));
  ASSERT_EQ(large.read(kRecordSize), large.slice(0, kRecordSize));
  ASSERT_EQ(large.read(3 * kBlock), large.slice(kRecordSize, 3 * kBlock));
  EXPECT_EQ(large.requests, (std::vector<std::size_t>{kBlock, 2 * kBlock + kRecordSize}));
}

// After a seek the next request reads just itself (a jump to one record) from the new place;
// reading on from there is buffered again.
TEST(BufferedReading, ASeekDropsWhatWasReadAhead) {
  Buffered file(patternBytes(3 * kBlock));
  ASSERT_EQ(file.read(kRecordSize), file.slice(0, kRecordSize));
  ASSERT_TRUE(file.file->seek(1000));
  ASSERT_EQ(file.read(132), file.slice(1000, 132));
  ASSERT_EQ(file.read(kRecordSize), file.slice(1132, kRecordSize));
  EXPECT_EQ(file.requests, (std::vector<std::size_t>{kBlock, 132, kBlock}));
  // A seek beyond the end: nothing arrives.
  ASSERT_TRUE(file.file->seek(10 * kBlock));
  EXPECT_TRUE(file.read(132).empty());
}

// A read error deep in a block: the records before it still arrive whole, with no error; the
// record that reaches it arrives short, with the system's text, as it would unbuffered.
TEST(BufferedReading, AReadErrorMeetsTheRequestThatReachesIt) {
  const std::size_t failing = kBlock + 1000;
  Buffered file(patternBytes(3 * kBlock));
  file.inner->failAt = failing;
  std::size_t at = 0;
  for (; at + kRecordSize <= failing; at += kRecordSize) {
    ASSERT_EQ(file.read(kRecordSize), file.slice(at, kRecordSize)) << at;
    ASSERT_EQ(file.file->readError(), "") << at;
  }
  EXPECT_EQ(file.read(kRecordSize), file.slice(at, failing - at));
  EXPECT_EQ(file.file->readError(), "Input/output error");
}

// The size the file had when opened only guides how much a block asks for: a file that has
// grown since is read to its new end, one that has shrunk answers short where it now ends.
TEST(BufferedReading, TheSizeWhenOpenedIsOnlyAGuide) {
  Buffered grown(patternBytes(1000), 300);
  std::size_t at = 0;
  for (; at + kRecordSize <= 1000; at += kRecordSize) {
    ASSERT_EQ(grown.read(kRecordSize), grown.slice(at, kRecordSize));
  }
  EXPECT_EQ(grown.read(kRecordSize), grown.slice(at, kRecordSize));

  Buffered shrunk(patternBytes(300), 1000);
  EXPECT_EQ(shrunk.read(kRecordSize), shrunk.slice(0, kRecordSize));
  EXPECT_EQ(shrunk.read(kRecordSize), shrunk.slice(kRecordSize, kRecordSize));
  EXPECT_EQ(shrunk.read(kRecordSize).size(), 300 - 2 * kRecordSize);
}

// Trader 5 with a few travels and avoids, so that every file holds something to get wrong.
GameBuilder smallGame() {
  GameBuilder game;
  game.trader(5, "Bob", 3)
      .warps(21, {22})
      .warps(22, {21})
      .travel(5, 21)
      .travel(5, 22)
      .avoid(5, 12)
      .shipMines(5, 40);
  return game;
}

// Cut lengths of a game file: the record boundaries (and a byte before each) next to the first
// two block boundaries, a block before the end and the end, at the start and at trader 5's
// record.
std::set<std::size_t> cutsNearBlocks(GameFile file, std::size_t wholeLength) {
  const std::size_t size = fixture::recordSize(file);
  std::set<std::size_t> lengths;
  for (const std::size_t mark : {std::size_t{0}, 5 * size, kBlock, 2 * kBlock,
                                 wholeLength > kBlock ? wholeLength - kBlock : 0, wholeLength}) {
    for (std::size_t r = mark / size > 0 ? mark / size - 1 : 0; r <= mark / size + 1; ++r) {
      for (const std::size_t length : {r * size, r * size - (r > 0 ? 1 : 0)}) {
        if (length <= wholeLength) {
          lengths.insert(length);
        }
      }
    }
  }
  return lengths;
}

TEST(BufferedReading, AGameFileCutShortOnDiskEndsTheRunAsWhenReadFromMemory) {
  const GameBuilder game = smallGame();
  std::size_t runs = 0;
  for (const GameFile cutFile :
       {GameFile::gameData, GameFile::ships, GameFile::aliens, GameFile::corps, GameFile::avoids}) {
    const std::size_t wholeLength = game.contents(cutFile).size();
    for (const std::size_t length : cutsNearBlocks(cutFile, wholeLength)) {
      TempDirectory temp;
      GameBuilder cut = game;
      cut.cut(cutFile, length);
      cut.writeTo(temp.path() / "game");
      testkit::MemoryGame memory("game/");
      memory.addGame(cut);
      const std::vector<std::string> arguments = {"Bob", "out.cap", "-KV", "game"};
      const testkit::RunOutcome fromMemory =
          testkit::runInProcess(arguments, testkit::kDefaultClock, "UTC0", &memory.files);
      testkit::RunOutcome fromDisk;
      {
        testkit::WorkingDirectory inside(temp.path());
        fromDisk = testkit::runInProcess(arguments);
      }
      const std::string where =
          std::string(fixture::fileName(cutFile)) + " cut to " + std::to_string(length) + " bytes";
      ASSERT_EQ(fromDisk.status, fromMemory.status) << where << ": " << fromDisk.err;
      ASSERT_EQ(fromDisk.err, fromMemory.err) << where;
      ASSERT_EQ(fromDisk.out, fromMemory.out) << where;
      if (fromMemory.status == 0) {
        const testkit::MemoryFileSystem::Entry* capture = memory.files.find("out.cap");
        ASSERT_NE(capture, nullptr);
        ASSERT_EQ(fixture::readFileBytes(temp.path() / "out.cap"), capture->bytes) << where;
      }
      ++runs;
    }
  }
  EXPECT_GT(runs, 50u);
}

}  // namespace
}  // namespace orrel
