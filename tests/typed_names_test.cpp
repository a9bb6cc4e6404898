// Trader names as people type them: in a UTF-8 terminal (each character turned into the byte the
// game's code page gives it), as the code page's own bytes (a script's), or with characters the
// code page lacks (which no stored name can hold, so none matches, whatever look-alike it has).
// The console shows the name as typed; the export's typedName is the bytes looked for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "fixture/game_builder.h"
#include "run/command_line.h"
#include "support/test_platform.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::RunOutcome;
using testkit::TempDirectory;

// The game's names in code page 437: "Aldö Varga" beside "Aldo Varga" and "Mira Sol", so that a
// look-alike in place of a missing letter would find the wrong trader.
GameBuilder namedGame() {
  GameBuilder game;
  game.trader(5, "Ald\x94 Varga", 3).trader(6, "Aldo Varga", 4).trader(7, "Mira Sol", 2);
  return game;
}

// Where the trader names are looked for in a code page other than 437 and 850, whose letters
// these cases use, the reason to skip; nullptr where they apply.
const char* codePageMismatch() {
#ifdef _WIN32
  static const std::string reason =
      "the system's DOS code page " + std::to_string(::GetOEMCP()) + " is neither 437 nor 850";
  const UINT codePage = ::GetOEMCP();
  return codePage == 437 || codePage == 850 ? nullptr : reason.c_str();
#else
  return nullptr;
#endif
}

struct NameCase {
  const char* label;
  std::string typed;
  int player;              // the trader found; 0 for none
  bool bytesOnly = false;  // code page bytes: no Windows command line holds them
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class TypedName : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    if (const char* reason = codePageMismatch()) {
      GTEST_SKIP() << reason;
    }
    if (GetParam().bytesOnly && PathRules::native().slashStartsOption) {
      GTEST_SKIP() << "a Windows command line holds characters, not code page bytes";
    }
    namedGame().writeTo(temp.path() / "game");
  }

  TempDirectory temp;
};

const std::map<int, const char*> kPlayerLines = {
    {5, "Player #5, corp #3\r\n"}, {6, "Player #6, corp #4\r\n"}, {7, "Player #7, corp #2\r\n"}};

TEST_P(TypedName, FindsTheTraderItNamesOrNone) {
  const NameCase& c = GetParam();
  const std::string directory = temp / "game";
  const std::string capture = temp / "out.cap";
  const RunOutcome run = testkit::runInProcess({c.typed, capture, "-KV", directory});
  const std::string searching =
      std::string(testkit::kBanner) + "Searching for user \"" + c.typed + "\" ...\r\n";
  if (c.player == 0) {
    EXPECT_EQ(run.err, "** ERROR ** Did not find match for user name \"" + c.typed + "\".\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, searching + fixture::readingLines(directory, 1));
    return;
  }
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, searching + fixture::readingLines(directory, 6) + kPlayerLines.at(c.player) +
                         "Writing " + capture + "\r\nDone.\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(
        NameCase{"utf8", "Ald\xC3\xB6 Varga", 5},
        NameCase{"utf8AsciiInAnyCase", "aLD\xC3\xB6 vARGA", 5},
        NameCase{"utf8PlainO", "Aldo Varga", 6},
        // Only ASCII letters are matched without case: an upper-case O with diaeresis is 0x99.
        NameCase{"utf8CapitalDiaeresis", "Ald\xC3\x96 Varga", 0},
        NameCase{"codePageBytes", "Ald\x94 Varga", 5, true},
        NameCase{"codePageBytesAsciiInAnyCase", "ALD\x94 VARGA", 5, true},
        // Cyrillic, a macron, a dotless i and full-width letters: none is in the code page, and
        // none may stand in for "Mira Sol".
        NameCase{"cyrillic", "\xD0\x9C\xD0\xB8\xD1\x80\xD0\xB0 Sol", 0},
        NameCase{"macron", "M\xC4\xABra Sol", 0}, NameCase{"dotlessI", "M\xC4\xB1ra Sol", 0},
        NameCase{"fullWidth",
                 "\xEF\xBC\xAD\xEF\xBD\x89\xEF\xBD\x92\xEF\xBD\x81 \xEF\xBC\xB3\xEF\xBD\x8F\xEF\xBD"
                 "\x8C",
                 0},
        // Half a character at the end is no UTF-8: its bytes are looked for as they are.
        NameCase{"brokenUtf8", "Mira Sol\xC3", 0, true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; });

// The limit counts the bytes the name has in the code page: 49 letters of two UTF-8 bytes each
// fit, 50 do not; a letter the code page lacks counts as the one byte standing in for it.
TEST(TypedNameLimit, CountsTheBytesInTheGamesCodePage) {
  if (const char* reason = codePageMismatch()) {
    GTEST_SKIP() << reason;
  }
  std::string umlauts49;
  for (int k = 0; k < 49; ++k) {
    umlauts49 += "\xC3\xB6";
  }
  const std::string cyrillic49 = std::string(45, 'x') + "\xD0\x9C\xD0\xB8\xD1\x80\xD0\xB0";
  for (const std::string& fits : {umlauts49, cyrillic49}) {
    const RunOutcome run = testkit::runInProcess({fits, "out.cap", "-KV", "no such place"});
    EXPECT_EQ(run.err.rfind("** ERROR ** Unable to find Kelvaro directory.\r\n", 0), 0u) << run.err;
  }
  for (const std::string& tooLong : {umlauts49 + "\xC3\xB6", cyrillic49 + "x"}) {
    const RunOutcome run = testkit::runInProcess({tooLong, "out.cap"});
    EXPECT_EQ(
        run.err,
        std::string("** ERROR ** The trader name is longer than 49 characters.\r\n") + kUsageLine);
    EXPECT_EQ(run.status, 2);
  }
}

// The export keeps its meaning: typedName is the bytes looked for, storedName the record's, both
// read as code page 437.
TEST(TypedNameExport, HoldsTheBytesLookedForAndTheStoredName) {
  if (const char* reason = codePageMismatch()) {
    GTEST_SKIP() << reason;
  }
  TempDirectory temp;
  namedGame().writeTo(temp.path() / "game");
  const RunOutcome run = testkit::runInProcess(
      {"aLD\xC3\xB6 vARGA", temp / "out.cap", "-KV", temp / "game", "--json", temp / "out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(testkit::pathFromText(temp / "out.json"), std::ios::binary);
  const nlohmann::json document = nlohmann::json::parse(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  EXPECT_EQ(document["trader"]["typedName"], "aLD\xC3\xB6 vARGA");
  EXPECT_EQ(document["trader"]["storedName"], "Ald\xC3\xB6 Varga");
}

// The real program, its arguments as the terminal hands them over: UTF-8 from a UTF-8 terminal,
// code page bytes from a script. The console shows the name in the bytes it was given.
TEST(TypedNameProgram, TakesUtf8AndCodePageBytesAlike) {
  if (PathRules::native().slashStartsOption) {
    GTEST_SKIP() << "a Windows command line holds characters, not bytes (see the code page runs)";
  }
  TempDirectory temp;
  namedGame().writeTo(temp.path() / "game");
  for (const std::string typed : {"Ald\xC3\xB6 Varga", "ald\x94 varga"}) {
    const RunOutcome run =
        testkit::runBinary(temp, "", {typed, temp / "out.cap", "-KV", temp / "game"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(testkit::kBanner) + "Searching for user \"" + typed +
                           "\" ...\r\n" + fixture::readingLines(temp / "game", 6) +
                           "Player #5, corp #3\r\nWriting " + (temp / "out.cap") + "\r\nDone.\r\n");
  }
}

}  // namespace
}  // namespace orrel
