// Whole runs over game directories that are cut short, missing files or oddly named: each must
// end with exactly the message that the reading order predicts, and never touch a game file.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "fixture/game_builder.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;
using testkit::TempDirectory;

using Stream = GameDataStream;

// Where stream record k of KVDATA.DAT begins.
constexpr std::size_t recordStart(int k) { return static_cast<std::size_t>(k) * kRecordSize; }

// A game in which "Bob" is trader 5 of corporation 3.
GameBuilder bobsGame() {
  GameBuilder game;
  // Number 5 recurs in the expected texts: "Player #5, corp #3" on success, "for player #5" when
  // the avoids or travels file is short. Moving Bob to another record means changing those
  // messages and the 6 * kSectorBitmapSize lengths too.
  game.trader(5, "Bob", 3);
  return game;
}

// One way to spoil bobsGame() and what the run must then print. The two kinds of failure count
// differently: a file that cannot be opened gets no "Reading" line, while one that opens but is
// too short does. So with the ships file, second in the order, "shipsMissing" has filesRead 1 and
// "shipsEmpty" has 2.
struct ShortCase {
  // It also becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores, and must be unique within its INSTANTIATE_TEST_SUITE_P list.
  const char* label;
  std::function<void(GameBuilder&)> change;
  int filesRead;  // "Reading" lines printed before the failure
  // The whole of stderr. It may hold one "{dir}" marker, directly followed by a file name ending
  // in ".DAT", because the directory is not known until the test runs. The line giving the
  // system's reason ends in "\n" alone, the others in "\r\n".
  std::string error;
};

// Test output names a case by its label.
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.label; }

class ReadingFailureTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ReadingFailureTest, EndsWithItsMessageAndWritesNothing) {
  const ShortCase& c = GetParam();
  TempDirectory temp;
  GameBuilder game = bobsGame();
  c.change(game);
  game.writeTo(temp.path() / "game");
  // Taken over the whole temporary directory, not just the game in it, so the comparison at the
  // end also catches a stray file left beside the game.
  const auto before = fixture::snapshotDirectory(temp.path());
  const std::string directory = temp / "game/";

  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", directory});

  std::string expected = c.error;
  // Turns "{dir}KVDATA.DAT" into the path as the console shows it. The marker is 5 characters long
  // and end lies just past ".DAT", so the name handed to shownDataPath is the 10 characters
  // "KVDATA.DAT", and marker and name are replaced together. Messages without the marker are
  // compared as they stand.
  if (const auto at = expected.find("{dir}"); at != std::string::npos) {
    const std::size_t end = expected.find(".DAT", at) + 4;
    expected.replace(at, end - at,
                     fixture::shownDataPath(directory, expected.substr(at + 5, end - at - 5)));
  }
  EXPECT_EQ(run.err, expected);
  // Comparing all of stdout, rather than searching in it, also proves that no "Player #" or
  // "Writing" line came out before the failure.
  EXPECT_EQ(run.out, std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
                         fixture::readingLines(directory, c.filesRead));
  EXPECT_EQ(run.status, 1);
  // The snapshot comparison below would notice a capture as well; this check names the culprit
  // directly when it fails.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));
  EXPECT_EQ(fixture::snapshotDirectory(temp.path()), before);
}

const std::string kSideLength = std::to_string((5 + 1) * kSectorBitmapSize);

// Cuts of KVDATA.DAT, in the order its blocks are read. A cut at recordStart(n) leaves records 0
// to n - 1 whole, so record n is the one reported; one byte less makes it record n - 1. Sectors
// start at record 152: a cut at 152 * 126 = 19152 bytes gives "sector #1", and one at 19151 gives
// "player #151". Trader messages use the stream record number itself, while sectors, ports and
// planets count from 1 within their block.
INSTANTIATE_TEST_SUITE_P(
    GameData, ReadingFailureTest,
    ::testing::Values(
        ShortCase{"settings251",
                  [](GameBuilder& g) { g.cut(GameFile::gameData, SettingsBlock::size - 1); }, 1,
                  "** ERROR ** Ran out of data game info.\r\n"},
        ShortCase{"settingsOnly",
                  [](GameBuilder& g) { g.cut(GameFile::gameData, SettingsBlock::size); }, 1,
                  "** ERROR ** Ran out of data reading player #2.\r\n"},
        ShortCase{
            "traderPassLastRecordShort",
            [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::firstSector) - 1); },
            1, "** ERROR ** Ran out of data reading player #151.\r\n"},
        ShortCase{
            "sectorBlockEmpty",
            [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::firstSector)); }, 1,
            "** ERROR ** Ran out of data reading info for sector #1.\r\n"},
        ShortCase{"sectorBlockInsideFirst",
                  [](GameBuilder& g) {
                    // All but the last byte of sector 1's record is there, which must count the
                    // same as none of it: the message equals that of "sectorBlockEmpty".
                    g.cut(GameFile::gameData, recordStart(Stream::firstSector) + kRecordSize - 1);
                  },
                  1, "** ERROR ** Ran out of data reading info for sector #1.\r\n"},
        ShortCase{"sectorBlock999Whole",
                  [](GameBuilder& g) {
                    // Sectors 1 to 999 are whole and the last one has 125 of its 126 bytes, so the
                    // error must name #1000 and not run on into the ports.
                    g.cut(GameFile::gameData,
                          recordStart(Stream::sectorRecord(kSectorCount)) + kRecordSize - 1);
                  },
                  1, "** ERROR ** Ran out of data reading info for sector #1000.\r\n"},
        ShortCase{"portBlockEmpty",
                  [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::firstPort)); },
                  1, "** ERROR ** Ran out of data reading info for port #1.\r\n"},
        ShortCase{
            "portBlockLastShort",
            [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::firstPlanet) - 1); },
            1, "** ERROR ** Ran out of data reading info for port #400.\r\n"},
        ShortCase{
            "planetPassEmpty",
            [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::firstPlanet)); }, 1,
            "** ERROR ** Ran out of data reading planet #1.\r\n"},
        ShortCase{
            "planetPassOneByteShort",
            [](GameBuilder& g) { g.cut(GameFile::gameData, recordStart(Stream::recordsRead) - 1); },
            1, "** ERROR ** Ran out of data reading planet #149.\r\n"},
        ShortCase{"gameDataMissing", [](GameBuilder& g) { g.omit(GameFile::gameData); }, 0,
                  "** ERROR ** Unable to open the KV data file, {dir}KVDATA.DAT.\r\n"
                  "          : No such file or directory\n"}),
    [](const auto& info) { return info.param.label; });

// The other five files, in reading order: ships, aliens, corps, avoids, travels. Ships, aliens and
// corps are read from record 0 to the end, so their messages count from 0. From avoids and travels
// just Bob's record is needed; record 5 ends at 6 * kSectorBitmapSize, so one byte less fails, and
// so does a file of 10 bytes that ends long before the record starts.
INSTANTIATE_TEST_SUITE_P(
    SideFiles, ReadingFailureTest,
    ::testing::Values(
        ShortCase{"shipsMissing", [](GameBuilder& g) { g.omit(GameFile::ships); }, 1,
                  "** ERROR ** Unable to open the trader's ship data file, {dir}SHIPFILE.DAT.\r\n"
                  "          : No such file or directory\n"},
        ShortCase{"ships151Records",
                  [](GameBuilder& g) {
                    // Records 0 to 150 remain, so the first one lacking is #151, the last of the
                    // 152.
                    g.cut(GameFile::ships, (ShipRecord::count - 1) * ShipRecord::size);
                  },
                  2, "** ERROR ** Ran out of data reading ship for player #151.\r\n"},
        ShortCase{"shipsEmpty", [](GameBuilder& g) { g.cut(GameFile::ships, 0); }, 2,
                  "** ERROR ** Ran out of data reading ship for player #0.\r\n"},
        ShortCase{"aliensMissing", [](GameBuilder& g) { g.omit(GameFile::aliens); }, 2,
                  "** ERROR ** Unable to open the alien data file, {dir}ALIENS.DAT.\r\n"
                  "          : No such file or directory\n"},
        ShortCase{"aliensRecordZeroShort",
                  [](GameBuilder& g) { g.cut(GameFile::aliens, AlienRecord::size - 1); }, 3,
                  "** ERROR ** Ran out of data reading alien #0.\r\n"},
        ShortCase{"aliensLastShort",
                  [](GameBuilder& g) {
                    // Numbering from 0 makes the last of the 51 records #50; its final byte is
                    // what is cut off.
                    g.cut(GameFile::aliens, AlienRecord::count * AlienRecord::size - 1);
                  },
                  3, "** ERROR ** Ran out of data reading alien #50.\r\n"},
        ShortCase{"corpsMissing", [](GameBuilder& g) { g.omit(GameFile::corps); }, 3,
                  "** ERROR ** Unable to open the corp data file, {dir}KVCORP.DAT.\r\n"
                  "          : No such file or directory\n"},
        ShortCase{"corpsRecordZeroShort",
                  [](GameBuilder& g) { g.cut(GameFile::corps, CorpRecord::size - 1); }, 4,
                  "** ERROR ** Ran out of data reading corp #0.\r\n"},
        ShortCase{"corpsLastShort",
                  [](GameBuilder& g) {
                    g.cut(GameFile::corps, CorpRecord::count * CorpRecord::size - 1);
                  },
                  4, "** ERROR ** Ran out of data reading corp #50.\r\n"},
        ShortCase{"avoidsMissing", [](GameBuilder& g) { g.omit(GameFile::avoids); }, 4,
                  "** ERROR ** Unable to open the avoids data file, {dir}AVOIDS.DAT.\r\n"
                  "          : No such file or directory\n"},
        ShortCase{"avoidsOneByteShort",
                  [](GameBuilder& g) { g.cut(GameFile::avoids, 6 * kSectorBitmapSize - 1); }, 5,
                  "** ERROR ** Ran out of data reading avoids for player #5.\r\n"},
        ShortCase{"avoidsEndsBeforeTheRecord", [](GameBuilder& g) { g.cut(GameFile::avoids, 10); },
                  5, "** ERROR ** Ran out of data reading avoids for player #5.\r\n"},
        ShortCase{"travelsMissing", [](GameBuilder& g) { g.omit(GameFile::travels); }, 5,
                  "** ERROR ** Unable to open the travels data file, {dir}TRAVELS.DAT.\r\n"
                  "          : No such file or directory\n"},
        ShortCase{"travelsOneByteShort",
                  [](GameBuilder& g) { g.cut(GameFile::travels, 6 * kSectorBitmapSize - 1); }, 6,
                  "** ERROR ** Ran out of data reading travels for player #5.\r\n"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace orrel

namespace orrel {
namespace {

// The full stdout of a run that succeeds. The player argument must bring its own "\r\n", directory
// is "" when the run was given none, and name is the name as typed, which may differ in case from
// the stored one.
std::string successOutput(const std::string& directory, const std::string& capture,
                          const std::string& player, const std::string& name = "Bob") {
  return std::string(testkit::kBanner) + "Searching for user \"" + name + "\" ...\r\n" +
         fixture::readingLines(directory, 6) + player + "Writing " + capture + "\r\nDone.\r\n";
}

TEST(Reading, ExactAndLongerFilesReadThroughAndStayUnchanged) {
  for (const std::size_t extra : {std::size_t{0}, std::size_t{1000}}) {
    TempDirectory temp;
    GameBuilder game = bobsGame();
    // Here cut sets a length that can also exceed the file's own: with extra at 1000 the file
    // grows by 7 records and 118 bytes, which the run must ignore. The avoids and travels files
    // end exactly with record 5, the shortest lengths that still succeed.
    game.cut(GameFile::gameData, fixture::GameBuilder().contents(GameFile::gameData).size() + extra)
        .cut(GameFile::avoids, 6 * kSectorBitmapSize)
        .cut(GameFile::travels, 6 * kSectorBitmapSize);
    game.writeTo(temp.path() / "game");
    // Limited to the game directory, because this run does write a capture beside it.
    const auto before = fixture::snapshotDirectory(temp.path() / "game");
    // The name and the option are in lower case and the directory has no final slash, so this run
    // also covers those spellings; the expected "Reading" lines are built from the path with the
    // slash.
    const RunOutcome run = testkit::runInProcess({"bob", temp / "out.cap", "-kv", temp / "game"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              successOutput(temp / "game/", temp / "out.cap", "Player #5, corp #3\r\n", "bob"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }
}

TEST(Reading, NoDirectoryMeansTheCurrentOneAndBareNames) {
  TempDirectory temp;
  bobsGame().writeTo(temp.path());
  // The run below gets bare names alone, so it depends on temp being the current directory.
  // Declared after temp, this object is destroyed before it.
  testkit::WorkingDirectory inside(temp.path());
  const RunOutcome run = testkit::runInProcess({"Bob", "out.cap"});
  EXPECT_EQ(run.out, successOutput("", "out.cap", "Player #5, corp #3\r\n"));
  EXPECT_EQ(run.status, 0);
}

TEST(Reading, LowerCaseNamesAreFoundAndShownAsTheyAre) {
  TempDirectory temp;
  // Files not in this list keep their usual upper-case names, which is why ALIENS.DAT is expected
  // unchanged below.
  bobsGame().writeTo(temp.path() / "game", {{GameFile::gameData, "kvdata.dat"},
                                            {GameFile::ships, "Shipfile.Dat"},
                                            {GameFile::travels, "travels.DAT"}});
  const std::string dir = temp / "game/";
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", dir});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto shown = [&dir](const char* name) { return fixture::shownDataPath(dir, name); };
  // Searching for three lines as one string checks their order and that nothing is printed between
  // them. The travels line is looked for separately, since the corps and avoids lines come in
  // between.
  EXPECT_NE(run.out.find("Reading " + shown("kvdata.dat") + "\r\nReading " + shown("Shipfile.Dat") +
                         "\r\nReading " + shown("ALIENS.DAT") + "\r\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("Reading " + shown("travels.DAT") + "\r\n"), std::string::npos);
}

// Two entries that differ only in case, and neither the exact name: the first in byte order is
// read ("KvData.dat" before "kvdata.dat"), whatever order the directory lists them in. Only the
// first holds Bob, so reading the other ends the run.
TEST(Reading, OfTwoNamesDifferingInCaseTheFirstInByteOrderIsRead) {
  if (testkit::kFileNamesIgnoreCase) {
    GTEST_SKIP() << "names differing only in case are one file here";
  }
  TempDirectory temp;
  bobsGame().writeTo(temp.path() / "game", {{GameFile::gameData, "KvData.dat"}});
  // Trader 5 is Eve here, so a run that picked this game's KVDATA.DAT would end with "Did not find
  // match" instead of status 0.
  GameBuilder withoutBob;
  withoutBob.trader(5, "Eve", 3);
  withoutBob.writeTo(temp.path() / "other");
  std::filesystem::copy_file(temp.path() / "other" / "KVDATA.DAT",
                             temp.path() / "game" / "kvdata.dat");
  const std::string dir = temp / "game/";
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "listed in reverse byte order" : "listed as the system lists");
    testkit::TrackingFileSystem files;
    // Code that simply took the first entry listed could pass with the system's order by luck; in
    // reverse order it would meet "kvdata.dat" first and fail.
    files.listInReverseByteOrder = reversed;
    const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", dir},
                                                 testkit::kDefaultClock, "UTC0", &files);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // The position must be exactly the length of the banner and the search line, so this is the
    // first "Reading" line and nothing stands before it.
    EXPECT_EQ(run.out.find("Reading " + dir + "KvData.dat\r\n"),
              std::string(testkit::kBanner).size() +
                  std::string("Searching for user \"Bob\" ...\r\n").size());
  }
}

TEST(Reading, ADataFileThatIsADirectoryCannotBeOpened) {
  TempDirectory temp;
  // The regular file has to be left out, or the directory of the same name could not be created in
  // its place.
  bobsGame().omit(GameFile::corps).writeTo(temp.path() / "game");
  std::filesystem::create_directory(temp.path() / "game" / "KVCORP.DAT");
  const std::string dir = temp / "game/";
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", dir});
  EXPECT_EQ(run.err, "** ERROR ** Unable to open the corp data file, " +
                         fixture::shownDataPath(dir, "KVCORP.DAT") +
                         ".\r\n          : Is a directory\n");
  EXPECT_EQ(run.status, 1);
}

// An entry of the exact name that is a loop of links is that file, and its failure: the entry
// in another case beside it is not read instead.
TEST(Reading, ADataFileThatIsALinkLoopIsThatFilesFailure) {
  if (testkit::kLacksSymbolicLinks != nullptr || testkit::kFileNamesIgnoreCase) {
    GTEST_SKIP() << "a link beside a name in another case needs links and names of either case";
  }
  TempDirectory temp;
  bobsGame().writeTo(temp.path() / "game", {{GameFile::corps, "kvcorp.dat"}});
  // The relative target is resolved from the link's own directory, so the link points to itself.
  // The "kvcorp.dat" beside it is a good file: falling back to it would let the run succeed, and
  // the checks below would fail.
  std::filesystem::create_symlink("KVCORP.DAT", temp.path() / "game" / "KVCORP.DAT");
  const std::string dir = temp / "game/";
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", dir});
  EXPECT_EQ(run.err, "** ERROR ** Unable to open the corp data file, " + dir +
                         "KVCORP.DAT.\r\n          : Too many levels of symbolic links\n");
  EXPECT_EQ(run.status, 1);
}

// A bad directory counts as a usage error: status 2 with the usage line, where a data file that
// fails gives status 1 without it. Stdout stops at the banner, before the "Searching" line.
TEST(Reading, AMissingDirectoryEndsBeforeAnythingIsRead) {
  TempDirectory temp;
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", temp / "nowhere"});
  EXPECT_EQ(run.out, testkit::kBanner);
  EXPECT_EQ(run.err,
            "** ERROR ** Unable to find Kelvaro directory.\r\n"
            "          : No such file or directory\n"
            "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n");
  EXPECT_EQ(run.status, 2);
}

TEST(Reading, CommandLineErrorsShowTheBannerThenMessageAndUsage) {
  const RunOutcome run = testkit::runInProcess({});
  EXPECT_EQ(run.out, testkit::kBanner);
  EXPECT_EQ(run.err,
            "** ERROR ** Missing required arguments.\r\n"
            "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n");
  EXPECT_EQ(run.status, 2);
  // The whole sequence of colour changes is compared, so an extra, missing or reordered change
  // fails.
  EXPECT_EQ(run.textColours,
            (std::vector<ConsoleColour>{ConsoleColour::lightRed, ConsoleColour::lightGreen,
                                        ConsoleColour::lightGrey}));
}

}  // namespace
}  // namespace orrel

namespace orrel {
namespace {

// Where the trader search looks: stream records 2 to 150, never 1 or 151.
TEST(TraderSearchPositions, OnlyRecordsTwoTo150AreTested) {
  struct Case {
    int record;
    bool found;
  };
  // Both ends of the range, each with its neighbour outside. Record 151 is still read, as the
  // "player #151" cut above shows, but a name in it must not match.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{150, true}, Case{151, false}}) {
    TempDirectory temp;
    GameBuilder game;
    game.trader(c.record, "Zed", 4);
    game.writeTo(temp.path());
    const RunOutcome run = testkit::runInProcess({"zed", temp / "out.cap", "-KV", temp / ""});
    if (c.found) {
      // The player number shown is the stream record number, with no offset.
      EXPECT_NE(run.out.find("Player #" + std::to_string(c.record) + ", corp #4\r\n"),
                std::string::npos)
          << c.record << run.err;
      EXPECT_EQ(run.status, 0);
    } else {
      EXPECT_EQ(run.err, "** ERROR ** Did not find match for user name \"zed\".\r\n") << c.record;
      EXPECT_EQ(run.status, 1);
    }
  }
}

TEST(TraderSearchPositions, NoMatchIsReportedBeforeTheSectorBlockIsRead) {
  TempDirectory temp;
  GameBuilder game;
  // The trader pass is whole and the file ends 10 bytes into sector 1. Had the search result
  // waited for the sector block, the error would be "Ran out of data reading info for sector #1".
  game.cut(GameFile::gameData, recordStart(Stream::firstSector) + 10);
  game.writeTo(temp.path());
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", temp / ""});
  EXPECT_EQ(run.err, "** ERROR ** Did not find match for user name \"Bob\".\r\n");
}

TEST(TraderSearchPositions, ASecondMatchEndsTheRunBeforeLaterRecordsAreRead) {
  TempDirectory temp;
  GameBuilder game;
  // Records 0 to 9 are whole and record 10 is absent, so the second match is the last record
  // present. Reading one further would give "Ran out of data reading player #10" instead of the
  // error about multiple matches.
  game.trader(5, "BOB").trader(9, "bob").cut(GameFile::gameData, recordStart(10));
  game.writeTo(temp.path());
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", temp / ""});
  EXPECT_EQ(run.err,
            "** ERROR ** Found multiple matches for user name \"Bob\".\r\n"
            "            Matches numbers 5 and 9.\r\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace orrel
