// The help after a failure's message, for a person: the failure's own lines come first, byte
// for byte (each case below writes them out), and one line that begins "** HINT ** " follows
// them, saying what was wrong and what to do. After the usage line
// it ends by pointing to the help, which shows the platform's whole command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "fixture/game_builder.h"
#include "run/command_line.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::runBinary;
using testkit::RunOutcome;
using testkit::TempDirectory;

const PathRules kRules = PathRules::native();

std::string hintLine(const std::string& text) { return kHintPrefix + text + "\r\n"; }

// The help pointer that ends the hint of every report with the usage line.
std::string seeHelp() { return std::string(" See ") + kRules.programName + " --help."; }

std::string usageReport(const std::string& message) { return message + kUsageLine; }

struct Mistake {
  const char* label;
  std::vector<std::string> arguments;  // "GAME" stands for the game's directory
  std::string report;                  // the failure's own lines, before the hint
  std::string hint;                    // the text of the hint line
  int status;
};

GameBuilder namesGame() {
  GameBuilder game;
  game.trader(2, "Hana Veyl").trader(4, "Mira Sol", 2).trader(5, "Mira Vance").trader(9, "Bob");
  return game;
}

// The mistakes of a new user, as the real program answers them.
std::vector<Mistake> mistakes() {
  const std::string unrecognized = usageReport("** ERROR ** Unrecognized option.\r\n");
  std::vector<Mistake> cases{
      {"aMisspeltLongOption",
       {"--travers", "-KV", "GAME"},
       unrecognized,
       "\"--travers\" is not an option; did you mean --traders?" + seeHelp(),
       kExitUsage},
      {"twoLettersSwapped",
       {"Mira Sol", "m.cap", "--jsno", "x.json"},
       unrecognized,
       "\"--jsno\" is not an option; did you mean --json?" + seeHelp(),
       kExitUsage},
      {"aFileAfterAnEqualsSign",
       {"Mira Sol", "m.cap", "--json=out.json"},
       unrecognized,
       "\"--json=out.json\" is not an option; write --json out.json, the file as the next "
       "argument." +
           seeHelp(),
       kExitUsage},
      {"aValueGivenToAFlag",
       {"--quiet=yes"},
       unrecognized,
       "\"--quiet=yes\" is not an option; --quiet takes no value." + seeHelp(),
       kExitUsage},
      {"oneDashTooMany",
       {"Mira Sol", "m.cap", "--kv", "GAME"},
       unrecognized,
       "\"--kv\" is not an option; did you mean -KV?" + seeHelp(),
       kExitUsage},
      {"aShortHelp",
       {"-h"},
       unrecognized,
       "\"-h\" is not an option; did you mean --help?" + seeHelp(),
       kExitUsage},
      {"nothingNear", {"-x"}, unrecognized, "\"-x\" is not an option." + seeHelp(), kExitUsage},
      {"aMissingDirectory",
       {"Mira Sol", "m.cap", "-KV", "nodir"},
       "** ERROR ** Unable to find Kelvaro directory.\r\n          : No such file or "
       "directory\n" +
           std::string(kUsageLine),
       kvOptionSpelling(kRules) + " named \"nodir\"" +
           std::string(kRules.testDirectoryAsOpened ? " (looked for as \"NODIR\\\")" : "") +
           "; name the directory that holds the game's KVDATA.DAT." + seeHelp(),
       kExitUsage},
      {"aNameWithoutItsCaptureFile",
       {"Mira Sol", "-KV", "GAME"},
       usageReport("** ERROR ** Missing required arguments.\r\n"),
       "The capture file is missing after the name \"Mira Sol\"." + seeHelp(),
       kExitUsage},
      {"aNameWithBlanksUnquoted",
       {"Mira", "Sol", "m.cap", "-KV", "GAME"},
       usageReport("** ERROR ** Extra arguments.\r\n"),
       "\"m.cap\" is a third argument; quote a name with blanks (\"Mira Sol\"?)." + seeHelp(),
       kExitUsage},
      {"aThirdArgumentAfterAQuotedName",
       {"Mira Sol", "m.cap", "/KV:GAME"},
       kRules.slashStartsOption ? unrecognized : usageReport("** ERROR ** Extra arguments.\r\n"),
       kRules.slashStartsOption
           ? "\"/KV:GAME\" is not an option; write /KV GAME, the directory as the next argument." +
                 seeHelp()
           : "\"/KV:GAME\" is a third argument; the line takes a trader name and a capture file." +
                 seeHelp(),
       kExitUsage},
      {"aSecondDirectory",
       {"Mira Sol", "m.cap", "-KV", "GAME", "-kv", "other"},
       usageReport("** ERROR ** Redundent arguments.\r\n"),
       "-kv names one directory; the first was \"GAME\"." + seeHelp(),
       kExitUsage},
      {"aSecondMap",
       {"Mira Sol", "m.cap", "--map", "a.svg", "--map", "b.svg"},
       usageReport("** ERROR ** Only one --map option is allowed.\r\n"),
       "--map names one file; the first was \"a.svg\"." + seeHelp(),
       kExitUsage},
      {"aMapWithoutItsFile",
       {"Mira Sol", "m.cap", "--map"},
       usageReport("** ERROR ** Missing file for --map option.\r\n"),
       "--map takes the file as the next argument." + seeHelp(),
       kExitUsage},
      {"aKvWithoutItsDirectory",
       {"Mira Sol", "m.cap", "-kv"},
       usageReport("** ERROR ** Missing Kelvaro directory for -KV option.\r\n"),
       "-kv takes the game's directory as the next argument." + seeHelp(),
       kExitUsage},
      {"aShortName",
       {"mira", "m.cap", "-KV", "GAME"},
       "** ERROR ** Did not find match for user name \"mira\".\r\n",
       "The nearest names in the game: \"Mira Sol\", \"Mira Vance\", \"Bob\"; --traders "
       "lists them all.",
       kExitFailure},
      {"aTrailingBlank",
       {"Mira Sol ", "m.cap", "-KV", "GAME"},
       "** ERROR ** Did not find match for user name \"Mira Sol \".\r\n",
       "The nearest names in the game: \"Mira Sol\", \"Mira Vance\", \"Hana Veyl\"; --traders "
       "lists them all.",
       kExitFailure},
      {"twoBlanks",
       {"MIRA  SOL", "m.cap", "-KV", "GAME"},
       "** ERROR ** Did not find match for user name \"MIRA  SOL\".\r\n",
       "The nearest names in the game: \"Mira Sol\", \"Mira Vance\", \"Hana Veyl\"; --traders "
       "lists them all.",
       kExitFailure},
  };
  // A question's mistakes: its values written after "=", a sector missing or out of range. The
  // usage line stays the capture's; the hint gives the question's own form.
  const std::string kv = std::string("[") + kvOptionSpelling(kRules) + " kelvaro_dir]";
  const std::string courseForm =
      std::string(kRules.programName) + " \"User Name\" --course FROM TO " + kv + " [--quiet].";
  cases.insert(
      cases.end(),
      {
          {"sectorsAfterAnEqualsSign",
           {"Mira Sol", "--course=1"},
           unrecognized,
           "\"--course=1\" is not an option; write --course FROM TO." + seeHelp(),
           kExitUsage},
          {"aSectorAfterAnEqualsSign",
           {"Mira Sol", "--ports-near=5"},
           unrecognized,
           "\"--ports-near=5\" is not an option; write --ports-near SECTOR." + seeHelp(),
           kExitUsage},
          {"aCourseFromSectorZero",
           {"Mira Sol", "--course", "0", "1", "-KV", "GAME"},
           usageReport("** ERROR ** \"0\" after --course is not a sector from 1 to 1000.\r\n"),
           "--course is asked as: " + courseForm + seeHelp(),
           kExitUsage},
          {"portsNearWithoutItsSector",
           {"Mira Sol", "--ports-near"},
           usageReport("** ERROR ** --ports-near needs SECTOR, a sector from 1 to 1000.\r\n"),
           "--ports-near is asked as: " + std::string(kRules.programName) +
               " \"User Name\" --ports-near SECTOR [--buys P] [--sells P] [--within HOPS] " + kv +
               " [--quiet]." + seeHelp(),
           kExitUsage},
      });
  // Arguments that would drive the terminal (here, set its title): every hint, and every
  // message the program adds, shows their control characters as "?". (Windows passes no such
  // argument through its command line.)
  if (!kRules.slashStartsOption) {
    const std::string title = "\x1b]0;owned\x07";
    cases.insert(
        cases.end(),
        {
            {"aTitleInAnOption",
             {"--" + title},
             unrecognized,
             "\"--?]0;owned?\" is not an option." + seeHelp(),
             kExitUsage},
            {"aTitleInTheDirectory",
             {"Mira Sol", "m.cap", "-KV", title},
             "** ERROR ** Unable to find Kelvaro directory.\r\n          : No such file or "
             "directory\n" +
                 std::string(kUsageLine),
             "-KV named \"?]0;owned?\"; name the directory that holds the game's KVDATA.DAT." +
                 seeHelp(),
             kExitUsage},
            {"aTitleAsASector",
             {"Mira Sol", "--course", "1", title},
             usageReport("** ERROR ** \"?]0;owned?\" after --course is not a sector from 1 to "
                         "1000.\r\n"),
             "--course is asked as: " + courseForm + seeHelp(),
             kExitUsage},
            {"aTitleAsAThirdArgument",
             {"Mira Sol", "m.cap", title},
             usageReport("** ERROR ** Extra arguments.\r\n"),
             "\"?]0;owned?\" is a third argument; the line takes a trader name and a capture "
             "file." +
                 seeHelp(),
             kExitUsage},
            {"aTitleInTheMapsName",
             {"Mira Sol", "m.cap", "--map", title + ".png"},
             usageReport("** ERROR ** The map file \"?]0;owned?.png\" must end in .svg (the "
                         "drawing) or in .html or .htm (the page).\r\n"),
             "See " + std::string(kRules.programName) + " --help.",
             kExitUsage},
        });
  }
  if (kRules.slashStartsOption) {
    cases.push_back({"aLoneSlash",
                     {"Mira Sol", "m.cap", "/"},
                     unrecognized,
                     "\"/\" is not an option." + seeHelp(),
                     kExitUsage});
  } else {
    cases.push_back({"aLoneDash",
                     {"Mira Sol", "-", "-KV", "GAME"},
                     unrecognized,
                     "\"-\" is not an option; for the capture on standard output, name "
                     "/dev/stdout." +
                         seeHelp(),
                     kExitUsage});
  }
  return cases;
}

std::string withGame(std::string text, const std::string& game) {
  for (std::size_t at; (at = text.find("GAME")) != std::string::npos;) {
    text.replace(at, 4, game);
  }
  return text;
}

TEST(HelpAfterTheMessage, EachMistakeKeepsItsReportAndGetsOneHintLast) {
  TempDirectory temp;
  namesGame().writeTo(temp.path() / "game");
  const std::string game = temp / "game";
  for (Mistake& c : mistakes()) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
      arguments.push_back(withGame(argument, game));
    }
    const RunOutcome outcome = runBinary(temp, "", arguments);
    EXPECT_EQ(outcome.status, c.status);
    // The failure's own lines, alone before the hint; the hint the one line after them.
    EXPECT_EQ(outcome.err, withGame(c.report, game));
    EXPECT_EQ(outcome.hint, hintLine(withGame(c.hint, game)));
    // Nothing of it on standard output, and no file written.
    EXPECT_EQ(outcome.out.find(kHintPrefix), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "m.cap"));
  }
}

// Without -KV, in a directory that holds no KVDATA.DAT: the open failure as ever, then how to
// name the game's directory. A directory that holds the file (in any case) but fails to give
// it gets no such hint: the directory is right.
TEST(HelpAfterTheMessage, ARunOutsideTheGamesDirectoryIsToldOfKv) {
  testkit::MemoryFileSystem empty;
  const RunOutcome outcome =
      testkit::runInProcess({"Mira Sol", "m.cap"}, testkit::kDefaultClock, "UTC0", &empty);
  EXPECT_EQ(outcome.status, kExitFailure);
  EXPECT_EQ(outcome.err,
            "** ERROR ** Unable to open the KV data file, KVDATA.DAT.\r\n"
            "          : No such file or directory\n");
  EXPECT_EQ(outcome.hint, hintLine("The current directory holds no KVDATA.DAT; name the "
                                   "game's directory with " +
                                   kvOptionSpelling(kRules) + " kelvaro_dir."));
  const RunOutcome traders =
      testkit::runInProcess({"--traders"}, testkit::kDefaultClock, "UTC0", &empty);
  EXPECT_EQ(traders.err, outcome.err);
  EXPECT_EQ(traders.hint, outcome.hint);

  // The game's file is there, only shorter than a game: the message alone.
  testkit::MemoryFileSystem shortGame;
  shortGame.addFile("kvdata.dat", {1, 2, 3});
  const RunOutcome cut =
      testkit::runInProcess({"Mira Sol", "m.cap"}, testkit::kDefaultClock, "UTC0", &shortGame);
  EXPECT_EQ(cut.status, kExitFailure);
  EXPECT_EQ(cut.err, "** ERROR ** Ran out of data game info.\r\n");
  EXPECT_EQ(cut.hint, "");
}

// The one form, under both platforms' rules: the usage line, then the hint with the program's
// own name, each line in CR LF; a report without the usage line and without a hint is as ever.
TEST(HelpAfterTheMessage, TheHintIsTheLastLineAndEndsInCrLf) {
  TempDirectory temp;
  const RunOutcome quiet = runBinary(temp, "", {"--quiet", "--travers"});
  EXPECT_EQ(quiet.out, "");
  std::string whole = quiet.err + quiet.hint;
  EXPECT_EQ(whole, std::string("** ERROR ** Unrecognized option.\r\n") + kUsageLine +
                       "** HINT ** \"--travers\" is not an option; did you mean --traders? See " +
                       kRules.programName + " --help.\r\n");
  GameBuilder game;
  game.trader(5, "Bob").trader(6, "Bob");
  game.writeTo(temp.path() / "game");
  const RunOutcome twice = runBinary(temp, "", {"bob", temp / "m.cap", "-KV", temp / "game"});
  EXPECT_EQ(twice.err,
            "** ERROR ** Found multiple matches for user name \"bob\".\r\n"
            "            Matches numbers 5 and 6.\r\n");
  EXPECT_EQ(twice.hint, "");
}

}  // namespace
}  // namespace orrel
