#include "run/data_directory.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

TEST(PrepareDataDirectory, AppendsOneSeparatorAndKeepsCaseOnPosix) {
  testkit::TempDirectory temp;
  FileSystem* const fs = &nativeFileSystem();
  const std::string base = temp.path().string();
  std::filesystem::create_directory(temp.path() / "Games");
  EXPECT_EQ(prepareDataDirectory(base + "/Games", PathRules::posix(), *fs), base + "/Games/");
  EXPECT_EQ(prepareDataDirectory(base + "/Games/", PathRules::posix(), *fs), base + "/Games/");
  EXPECT_EQ(prepareDataDirectory("", PathRules::posix(), *fs), "");
}

TEST(PrepareDataDirectory, UpperCasesAndUsesBackslashUnderWindowsRules) {
  testkit::TempDirectory temp;
  testkit::WorkingDirectory inside(temp.path());
  // The directory is tested as its files will be opened, "KV\": on Windows that is kv; on a
  // POSIX system, which takes "\" for a letter, it must be a directory of that very name.
#ifdef _WIN32
  std::filesystem::create_directory("kv");
#else
  std::filesystem::create_directory("KV\\");
#endif
  FileSystem* const fs = &nativeFileSystem();
  EXPECT_EQ(prepareDataDirectory("kv", PathRules::windows(), *fs), "KV\\");
}

TEST(PrepareDataDirectory, AMissingDirectoryEndsWithTheSystemTextAndUsage) {
  FileSystem* const fs = &nativeFileSystem();
  try {
    prepareDataDirectory("/no/such/place", PathRules::posix(), *fs);
    FAIL();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message, "** ERROR ** Unable to find Kelvaro directory.\r\n");
    EXPECT_EQ(failure.report().systemError, "No such file or directory");
    EXPECT_TRUE(failure.report().showUsage);
    EXPECT_EQ(failure.report().exitStatus, kExitUsage);
  }
}

}  // namespace
}  // namespace orrel
