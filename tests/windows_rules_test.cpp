// What only Windows does with a command line: "/" begins an option as "-" does, the directory is
// shown in capitals with "\", NUL is a capture that keeps nothing, and the arguments arrive in
// UTF-16 (the trader name is looked for in the console's code page; any path opens). Elsewhere
// these cases do not apply and are skipped.
#include <gtest/gtest.h>

#include "fixture/game_builder.h"
#include "run/command_line.h"
#include "support/test_platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;
using testkit::TempDirectory;

constexpr const char* kOnlyOnWindows = "a Windows command-line rule";

std::string lowerCase(std::string text) {
  for (char& c : text) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}

class WindowsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PathRules::native().slashStartsOption) {
      GTEST_SKIP() << kOnlyOnWindows;
    }
    GameBuilder game;
    game.trader(5, "Bob", 3);
    game.writeTo(temp.path() / "game", {{GameFile::gameData, "kvdata.dat"}});
  }

  std::string done(const std::string& directory, const std::string& capture) {
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
           fixture::readingLines(directory, 6) + "Player #5, corp #3\r\nWriting " + capture +
           "\r\nDone.\r\n";
  }

  TempDirectory temp;
};

// The directory typed in lower case without its "\" is shown in capitals with it, and a data
// file stored as kvdata.dat is opened and shown as KVDATA.DAT.
TEST_F(WindowsRun, SlashOptionsInEitherCaseAndTheDirectoryInCapitals) {
  const std::string typed = lowerCase(temp / "game");
  const std::string shown = fixture::shownDataPath(typed, "");
  ASSERT_EQ(shown.back(), '\\');
  ASSERT_EQ(shown.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << shown;
  for (const char* option : {"/KV", "/kv", "-Kv"}) {
    const RunOutcome run = testkit::runInProcess({"Bob", temp / "out.cap", option, typed});
    EXPECT_EQ(run.err, "") << option;
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_EQ(run.out, done(typed, temp / "out.cap")) << option;
    EXPECT_NE(run.out.find("Reading " + shown + "KVDATA.DAT\r\n"), std::string::npos) << option;
  }
}

TEST_F(WindowsRun, APositionalArgumentBeginningWithSlashIsAnUnknownOption) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"Bob", "/out.cap"}, std::vector<std::string>{"/Bob", "out.cap"},
        std::vector<std::string>{"Bob", "out.cap", "/"}}) {
    const RunOutcome run = testkit::runInProcess(arguments);
    EXPECT_EQ(run.err, std::string("** ERROR ** Unrecognized option.\r\n") + kUsageLine);
    EXPECT_EQ(run.status, 2);
  }
}

TEST_F(WindowsRun, NulTakesTheCaptureAndKeepsNothing) {
  for (const char* capture : {"NUL", "nul"}) {
    const RunOutcome run = testkit::runInProcess({"Bob", capture, "/KV", temp / "game"});
    EXPECT_EQ(run.err, "") << capture;
    EXPECT_EQ(run.status, 0) << capture;
    EXPECT_EQ(run.out, done(temp / "game", capture));
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "NUL"));
}

#ifdef _WIN32
// The real program: a trader name with a letter beyond ASCII is found in the game's file, which
// holds it in the console's code page, and a capture named with letters of no code page is made
// under exactly that name; the console, a file here, shows those letters as "?".
TEST_F(WindowsRun, TheWideCommandLineFindsTheNameAndKeepsThePath) {
  const UINT codePage = ::GetOEMCP();
  if (codePage != 437 && codePage != 850) {
    GTEST_SKIP() << "the console's code page " << codePage << " is neither 437 nor 850";
  }
  GameBuilder game;
  game.trader(5, "J\x94rg", 3);  // o with diaeresis in both code pages
  game.writeTo(temp.path() / "game");
  const std::string capture = temp / "\xe6\x8d\x95\xe8\x8e\xb7-\xc3\xa5.cap";  // CJK, then a ring
  const RunOutcome run =
      testkit::runBinary(temp, "", {"J\xc3\xb6rg", capture, "/KV", temp / "game"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Searching for user \"J\x94rg\" ...\r\n"), std::string::npos) << run.out;
  const std::string name = "\xe6\x8d\x95\xe8\x8e\xb7-\xc3\xa5.cap";
  // The ring is 0x86 in both code pages.
  const std::string shown = capture.substr(0, capture.size() - name.size()) +
                            "?"
                            "?-\x86.cap";
  EXPECT_NE(run.out.find("Player #5, corp #3\r\nWriting " + shown + "\r\nDone.\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(testkit::pathFromText(capture)));
}

// The stats line of a capture with its timestamp taken out: the real program reads the real
// clock, so two runs agree on everything else only.
std::string withoutTimestamp(std::string capture) {
  const std::string before = "Current Stats for ";
  const std::size_t from = capture.find(before);
  const std::size_t to = capture.find(" -=-", from);
  if (from != std::string::npos && to != std::string::npos) {
    capture.erase(from + before.size(), to - from - before.size());
  }
  return capture;
}

// Standard output sent to a file (cmd's ">"), and the capture named as that file in another
// case: the capture follows "Writing ..." in that file whole, and "Done." follows it.
TEST_F(WindowsRun, ACaptureThatIsStandardOutputsFileFollowsTheConsoleLines) {
  const RunOutcome reference =
      testkit::runBinary(temp, "", {"Bob", temp / "out.cap", "/KV", temp / "game"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(temp.path() / "out.cap");
  const std::string capture(bytes.begin(), bytes.end());
  ASSERT_FALSE(capture.empty());

  const std::string sameFile = fixture::shownDataPath(temp / "", "stdout");  // in capitals
  const RunOutcome run = testkit::runBinary(temp, "", {"Bob", sameFile, "/KV", temp / "game"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  const std::string console = done(temp / "game", sameFile);
  const std::string throughWriting = console.substr(0, console.size() - 7);  // "Done.\r\n"
  ASSERT_EQ(run.out.substr(0, throughWriting.size()), throughWriting);
  EXPECT_EQ(withoutTimestamp(run.out.substr(throughWriting.size())),
            withoutTimestamp(capture + "Done.\r\n"));
}
#endif

}  // namespace
}  // namespace orrel
