// The game's directory in the three forms Windows gives a meaning of its own: a bare drive ("C:",
// that drive's current folder, whose files are C:KVDATA.DAT and so on), a directory ending in "/"
// (a separator there too, so none is added), and a name with a trailing blank, which Windows
// ignores in a name standing last but not in one followed by a file's name: the directory is
// tested as its files will be opened, so it is missing. Elsewhere these forms mean nothing special
// and the cases are skipped.
#include <gtest/gtest.h>

#include "fixture/game_builder.h"
#include "run/command_line.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::RunOutcome;
using testkit::TempDirectory;

class WindowsDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PathRules::native().bareDrives) {
      GTEST_SKIP() << "a Windows rule for directories";
    }
    GameBuilder game;
    game.trader(5, "Bob", 3);
    game.writeTo(temp.path() / "game");
  }

  std::string done(const std::string& shownDirectory) const {
    std::string lines = std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n";
    for (const fixture::GameFile file : fixture::kReadingOrder) {
      lines += "Reading " + shownDirectory + fixture::fileName(file) + "\r\n";
    }
    return lines + "Player #5, corp #3\r\nWriting " + capture + "\r\nDone.\r\n";
  }

  TempDirectory temp;
  std::string capture = temp / "out.cap";
};

TEST_F(WindowsDirectory, ABareDriveIsItsCurrentFolderWithNothingAppended) {
  const testkit::WorkingDirectory inside(temp.path() / "game");
  const std::string drive = capture.substr(0, 2);  // where the temporary directory lies
  ASSERT_EQ(drive[1], ':') << capture;
  const std::string lower(1, static_cast<char>(drive[0] | 0x20));
  for (const std::string& typed : {drive, lower + ":"}) {
    const RunOutcome run = testkit::runInProcess({"Bob", capture, "/KV", typed});
    EXPECT_EQ(run.err, "") << typed;
    EXPECT_EQ(run.status, 0) << typed;
    EXPECT_EQ(run.out, done(drive)) << typed;  // C:KVDATA.DAT
  }
}

TEST_F(WindowsDirectory, ADirectoryEndingInSlashGetsNoBackslash) {
  const testkit::WorkingDirectory inside(temp.path());
  const RunOutcome run = testkit::runInProcess({"Bob", capture, "/KV", "game/"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, done("GAME/"));
}

TEST_F(WindowsDirectory, ATrailingBlankIsAMissingDirectory) {
  const testkit::WorkingDirectory inside(temp.path());
  const RunOutcome run = testkit::runInProcess({"Bob", capture, "/KV", "game "});
  EXPECT_EQ(run.err, std::string("** ERROR ** Unable to find Kelvaro directory.\r\n") +
                         "          : No such file or directory\n" + kUsageLine);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, testkit::kBanner);
}

}  // namespace
}  // namespace orrel
