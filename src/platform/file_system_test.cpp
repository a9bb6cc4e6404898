// The platform's own file system, asked through the seam what a name is: one look-up gives the
// kind, the identity and, when nothing is found, why, telling "nothing there" apart from a
// look-up that failed.
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fixture/game_builder.h"
#include "support/forwarding_file_system.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testkit::TempDirectory;

TEST(NativeFileSystem, OneLookUpSaysWhatANameIs) {
  TempDirectory temp;
  std::ofstream(temp.path() / "file.txt") << "x";
  std::filesystem::create_directory(temp.path() / "folder");
  struct Case {
    std::string path;
    EntryKind kind;
    bool identified;
    bool lookUpFailed;
    std::string error;
  };
  std::vector<Case> cases{
      {temp / "file.txt", EntryKind::regularFile, true, false, ""},
      {temp / "folder", EntryKind::directory, true, false, ""},
      {temp / "none.txt", EntryKind::none, false, false, "No such file or directory"},
      {temp / "none/x.txt", EntryKind::none, false, false, "No such file or directory"},
  };
  if (testkit::kLacksSymbolicLinks == nullptr) {
    std::filesystem::create_symlink("loop", temp.path() / "loop");
    std::filesystem::create_symlink("file.txt", temp.path() / "link.txt");
    cases.push_back(
        {temp / "loop", EntryKind::none, false, true, "Too many levels of symbolic links"});
    cases.push_back({temp / "link.txt", EntryKind::regularFile, true, false, ""});
    cases.push_back({temp / "file.txt/x", EntryKind::none, false, true, "Not a directory"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const EntryStatus status = nativeFileSystem().entryStatus(c.path);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(status.exists(), c.kind != EntryKind::none);
    EXPECT_EQ(status.identity.has_value(), c.identified);
    EXPECT_EQ(status.lookUpFailed, c.lookUpFailed);
    EXPECT_EQ(status.error, c.error);
  }
  // A link and what it names are one file.
  if (testkit::kLacksSymbolicLinks == nullptr) {
    EXPECT_EQ(nativeFileSystem().entryStatus(temp / "link.txt").identity,
              nativeFileSystem().entryStatus(temp / "file.txt").identity);
  }
}

// A wrapper built on the forwarding base names only the call it watches; a whole run through it
// reaches the platform's file system for every other call.
TEST(ForwardingFileSystem, AWrapperOverridesOnlyWhatItWatches) {
  class CountingReads : public testkit::ForwardingFileSystem {
   public:
    CountingReads() : ForwardingFileSystem(nativeFileSystem()) {}
    std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override {
      ++reads;
      return inner().openRead(path, errorText);
    }
    int reads = 0;
  };
  TempDirectory temp;
  fixture::GameBuilder game;
  game.trader(5, "Bob", 3);
  game.writeTo(temp.path() / "game");
  CountingReads files;
  const testkit::RunOutcome run = testkit::runInProcess(
      {"Bob", temp / "out.cap", "-KV", temp / "game", "--json", temp / "out.json"},
      testkit::kDefaultClock, "UTC0", &files);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(files.reads, 6);
  EXPECT_EQ(fixture::readFileText(temp.path() / "out.json").substr(0, 1), "{");
}

}  // namespace
}  // namespace orrel
