// The capture file at the edges: where it cannot be made, where the disk refuses it, and what an
// earlier capture of the same name becomes. (A capture that would overwrite a game file is among
// the odd capture paths of the fault tests.)
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "fixture/game_builder.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;
using testkit::TempDirectory;

// Each test gets a fresh game with trader 5, "Bob", in its own temporary directory, runs the
// program in process through runTo, and checks status, console and error text. A capture goes
// wherever the test names it, so the same game serves for paths that cannot be opened, a device
// that refuses writes and an earlier file that is replaced.
class CaptureFileTest : public ::testing::Test {
 protected:
  // The snapshot comes after the game is written; taken earlier, it would not match the files that
  // expectGameUnchanged compares it with.
  void SetUp() override {
    GameBuilder game;
    game.trader(5, "Bob");
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
  }

  RunOutcome runTo(const std::string& capture) {
    return testkit::runInProcess({"Bob", capture, "-KV", temp / "game"});
  }

  void expectGameUnchanged() {
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }

  TempDirectory temp;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

TEST_F(CaptureFileTest, AMissingDirectoryIsAnOpenFailure) {
  const std::string capture = temp / "nowhere/out.cap";
  const RunOutcome run = runTo(capture);
  // The program's own line ends in CR LF, the line with the system's text in a bare line feed; the
  // comparison is exact, so both endings matter.
  EXPECT_EQ(run.err, "** ERROR ** Unable to open the capture file \"" + capture +
                         "\" for writing.\r\n          : No such file or directory\n");
  EXPECT_EQ(run.status, 1);
  // A failed open comes before the "Writing" line, so the console must not hold it.
  EXPECT_EQ(run.out.find("Writing"), std::string::npos);
}

TEST_F(CaptureFileTest, ADirectoryIsAnOpenFailure) {
  const RunOutcome run = runTo(temp / "game");
  EXPECT_EQ(run.err, "** ERROR ** Unable to open the capture file \"" + (temp / "game") +
                         "\" for writing.\r\n          : Is a directory\n");
  EXPECT_EQ(run.status, 1);
}

// Game files stored in lower case: a capture in their directory under a data file's name in
// any other case would be read as game data by the next run, which tries the exact name
// first. Refused, however the directory is spelt; the same name elsewhere is an ordinary file.
TEST(CaptureBesideLowerCaseGame, ADataFileNameInAnyCaseIsRefusedInTheDataDirectory) {
  TempDirectory temp;
  GameBuilder game;
  game.trader(5, "Bob");
  std::map<GameFile, std::string> lowerCase;
  for (const GameFile file : fixture::kReadingOrder) {
    std::string name = fixture::fileName(file);
    for (char& c : name) {
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF, which a plain char can hold.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    lowerCase[file] = name;
  }
  game.writeTo(temp.path() / "game", lowerCase);
  const auto before = fixture::snapshotDirectory(temp.path());
  const std::string dir = temp / "game";
  struct Case {
    std::vector<std::string> arguments;
    std::string capture;
  };
  // No capture name matches the stored lower-case name exactly. The second also takes a detour:
  // game/../game/./Travels.dat comes back to the game directory, where the file is travels.dat.
  const std::vector<Case> refused{
      {{"-KV", dir}, dir + "/KVDATA.DAT"},
      {{"-KV", dir + "/"}, temp / "game/../game/./Travels.dat"},
      {{"-KV", dir}, dir + "//ALIENS.dat"},
      {{}, "KVCORP.DAT"},  // the current directory holds the game
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.capture);
    std::vector<std::string> arguments{"Bob", c.capture};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The last case passes no -KV and a bare file name, so both the game and the capture are
    // looked up in this directory.
    testkit::WorkingDirectory inside(temp.path() / "game");
    const RunOutcome run = testkit::runInProcess(arguments);
    EXPECT_EQ(run.err, "** ERROR ** The capture file \"" + c.capture +
                           "\" is a game data file; it is not overwritten.\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("Writing"), std::string::npos);
    // A refusal must leave everything as it was, which is also why one snapshot can serve all the
    // cases.
    EXPECT_EQ(fixture::snapshotDirectory(temp.path()), before);
  }
  const RunOutcome elsewhere = testkit::runInProcess({"Bob", temp / "KVDATA.DAT", "-KV", dir});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "KVDATA.DAT"));
}

TEST_F(CaptureFileTest, AFullDiskEndsTheRunWithoutDone) {
  if (testkit::kLacksFullDevice != nullptr) {
    GTEST_SKIP() << testkit::kLacksFullDevice;
  }
  // On Linux this device opens normally but fails every write for lack of space, so the run gets
  // as far as "Writing" and never to "Done.".
  const RunOutcome run = runTo("/dev/full");
  EXPECT_EQ(run.err, "** ERROR ** Unable to write to capture file.\r\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Writing /dev/full\r\n"), std::string::npos);
  EXPECT_EQ(run.out.find("Done."), std::string::npos);
}

TEST_F(CaptureFileTest, AnEarlierCaptureIsReplacedWholeAndLinesEndInCrLf) {
  const std::string capture = temp / "out.cap";
  {
    // The inner block closes the stream, so all 300000 old bytes are in the file before the run
    // starts. Any 0x01 found later is left over from them.
    std::ofstream old(capture, std::ios::binary);
    old << std::string(300000, '\x01');
  }
  const RunOutcome run = runTo(capture);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(capture);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find('\x01'), std::string::npos);
  // Both directions are checked, a line feed without its carriage return and the reverse; the
  // bounds tests keep the first and last characters from reaching outside the text.
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n') {
      ASSERT_TRUE(k > 0 && text[k - 1] == '\r') << "bare line feed at " << k;
    }
    if (text[k] == '\r') {
      ASSERT_TRUE(k + 1 < text.size() && text[k + 1] == '\n') << "bare carriage return at " << k;
    }
  }
  const std::string ending = "Command [TL=00:00:07] (?=Help)? ";
  // Without this the subtraction below would wrap round on a shorter text, and substr would throw.
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  expectGameUnchanged();
}

}  // namespace
}  // namespace orrel

namespace orrel {
namespace {

// The run goes through a file system that records the paths opened, in order, and how many files
// are open together.
TEST(OneFileAtATime, TheSixGameFilesThenTheCaptureEachClosedBeforeTheNext) {
  TempDirectory temp;
  GameBuilder game;
  game.trader(5, "Bob");
  game.writeTo(temp.path());
  testkit::TrackingFileSystem files;
  const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", "-KV", temp / ""},
                                               testkit::kDefaultClock, "UTC0", &files);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> expected;
  for (const GameFile file : fixture::kReadingOrder) {
    expected.push_back(fixture::shownDataPath(temp / "", fixture::fileName(file)));
  }
  expected.push_back(temp / "out.cap");
  EXPECT_EQ(files.opened, expected);
  // If any file were still open when the next was opened, this would be at least 2; the line below
  // covers the last file, which has no successor.
  EXPECT_EQ(files.mostOpenAtOnce, 1);
  EXPECT_EQ(files.openNow, 0);
}

}  // namespace
}  // namespace orrel
