#include "run/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/failure.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

CommandLine parsed(const std::vector<std::string>& arguments,
                   const PathRules& rules = PathRules::posix()) {
  CommandLine line;
  parseCommandLine(arguments, rules, line);
  return line;
}

struct ParseCase {
  const char* label;
  std::vector<std::string> arguments;
  const char* error;  // nullptr: the line parses
  CommandLine expected;
};

// Test output names a case by its label.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheValuesOrTheFirstError) {
  const ParseCase& c = GetParam();
  if (c.error == nullptr) {
    const CommandLine line = parsed(c.arguments);
    EXPECT_EQ(line.request, c.expected.request);
    EXPECT_EQ(line.question, c.expected.question);
    EXPECT_EQ(line.userName, c.expected.userName);
    EXPECT_EQ(line.captureFileName, c.expected.captureFileName);
    EXPECT_EQ(line.rawDirectory, c.expected.rawDirectory);
    EXPECT_EQ(line.jsonFileName, c.expected.jsonFileName);
    EXPECT_EQ(line.quiet, c.expected.quiet);
    EXPECT_EQ(line.mapFileName, c.expected.mapFileName);
    EXPECT_EQ(line.mapFormat, c.expected.mapFormat);
    EXPECT_EQ(line.sectors, c.expected.sectors);
    return;
  }
  try {
    parsed(c.arguments);
    FAIL() << "expected " << c.error;
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message, c.error);
    EXPECT_TRUE(failure.report().showUsage);
    EXPECT_TRUE(failure.report().systemError.empty());
    EXPECT_EQ(failure.report().exitStatus, kExitUsage);
  }
}

const std::string k49(49, 'n');
const std::string k50(50, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"none", {}, "** ERROR ** Missing required arguments.\r\n", {}},
        ParseCase{"nameOnly", {"Smith"}, "** ERROR ** Missing required arguments.\r\n", {}},
        ParseCase{"optionLast",
                  {"Smith", "cap.txt", "-kv"},
                  "** ERROR ** Missing Kelvaro directory for -KV option.\r\n",
                  {}},
        ParseCase{"secondOption",
                  {"Smith", "cap.txt", "-KV", "a", "-KV", "b"},
                  "** ERROR ** Redundent arguments.\r\n",
                  {}},
        ParseCase{"secondOptionLast",
                  {"Smith", "cap.txt", "-KV", "a", "-KV"},
                  "** ERROR ** Redundent arguments.\r\n",
                  {}},
        ParseCase{"extra", {"Smith", "cap.txt", "extra"}, "** ERROR ** Extra arguments.\r\n", {}},
        ParseCase{"emptyAfterBothSlots",
                  {"Smith", "cap.txt", "", "-KV", "dir"},
                  "** ERROR ** Extra arguments.\r\n",
                  {}},
        ParseCase{"emptyLastAfterBothSlots",
                  {"Smith", "cap.txt", ""},
                  "** ERROR ** Extra arguments.\r\n",
                  {}},
        ParseCase{"unknownBeforeCounting",
                  {"Smith", "-X", "cap.txt"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{
            "optionWithTail", {"-KVX", "d", "a", "b"}, "** ERROR ** Unrecognized option.\r\n", {}},
        ParseCase{"loneDash", {"a", "b", "-"}, "** ERROR ** Unrecognized option.\r\n", {}},
        ParseCase{"nameTooLong",
                  {k50, "cap.txt"},
                  "** ERROR ** The trader name is longer than 49 characters.\r\n",
                  {}},
        ParseCase{"nameAtLimit",
                  {k49, "cap.txt"},
                  nullptr,
                  {.userName = k49, .captureFileName = "cap.txt"}},
        ParseCase{"optionFirst",
                  {"-KV", "dir", "Smith", "cap.txt"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"optionBetween",
                  {"Smith", "-kV", "dir", "cap.txt"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"optionAfter",
                  {"Smith", "cap.txt", "-Kv", "dir"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"directoryMayStartWithDash",
                  {"Smith", "cap.txt", "-KV", "-odd"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "-odd"}},
        ParseCase{"slashIsAPath",
                  {"/home/bob", "cap.txt"},
                  nullptr,
                  {.userName = "/home/bob", .captureFileName = "cap.txt"}},
        ParseCase{"emptyArgumentsFillNothing",
                  {"", "Smith", "", "cap.txt"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt"}},
        ParseCase{"emptyDirectoryAllowsAnotherOption",
                  {"Smith", "cap.txt", "-KV", "", "-KV", "dir"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"nameWithBlanks",
                  {"Captain Bob", "cap.txt"},
                  nullptr,
                  {.userName = "Captain Bob", .captureFileName = "cap.txt"}},
        ParseCase{"mapAmongTheOthers",
                  {"Smith", "--map", "u.svg", "cap.txt", "--json", "x.json"},
                  nullptr,
                  {.userName = "Smith",
                   .captureFileName = "cap.txt",
                   .jsonFileName = "x.json",
                   .mapFileName = "u.svg"}},
        ParseCase{"mapFirstAndFileMayStartWithDash",
                  {"--map", "-KV.svg", "Smith", "cap.txt"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .mapFileName = "-KV.svg"}},
        ParseCase{"mapLast",
                  {"Smith", "cap.txt", "--map"},
                  "** ERROR ** Missing file for --map option.\r\n",
                  {}},
        ParseCase{"mapEmptyFile",
                  {"Smith", "cap.txt", "--map", ""},
                  "** ERROR ** Missing file for --map option.\r\n",
                  {}},
        ParseCase{"mapTwice",
                  {"Smith", "--map", "a.svg", "cap.txt", "--map", "b.svg"},
                  "** ERROR ** Only one --map option is allowed.\r\n",
                  {}},
        ParseCase{"mapTwiceLast",
                  {"Smith", "--map", "a.svg", "cap.txt", "--map"},
                  "** ERROR ** Only one --map option is allowed.\r\n",
                  {}},
        ParseCase{"mapInCapitals",
                  {"Smith", "cap.txt", "--MAP", "a"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{"helpAsTheMapFile",
                  {"Bob", "cap.txt", "--map", "--help.svg"},
                  nullptr,
                  {.userName = "Bob", .captureFileName = "cap.txt", .mapFileName = "--help.svg"}},
        // The map's format from its name's ending, in any case.
        ParseCase{"mapPageHtml",
                  {"Bob", "cap.txt", "--map", "m.Html"},
                  nullptr,
                  {.userName = "Bob",
                   .captureFileName = "cap.txt",
                   .mapFileName = "m.Html",
                   .mapFormat = MapFormat::page}},
        ParseCase{"mapPageHtm",
                  {"Bob", "cap.txt", "--map", "dir.svg/M.HTM"},
                  nullptr,
                  {.userName = "Bob",
                   .captureFileName = "cap.txt",
                   .mapFileName = "dir.svg/M.HTM",
                   .mapFormat = MapFormat::page}},
        ParseCase{"mapDrawingInCapitals",
                  {"Bob", "cap.txt", "--map", "M.SVG"},
                  nullptr,
                  {.userName = "Bob", .captureFileName = "cap.txt", .mapFileName = "M.SVG"}},
        ParseCase{
            "mapOtherEnding",
            {"Bob", "cap.txt", "--map", "m.png", "--help"},
            "** ERROR ** The map file \"m.png\" must end in .svg (the drawing) or in .html or "
            ".htm (the page).\r\n",
            {}},
        ParseCase{"mapEndingWithoutItsDot",
                  {"Bob", "cap.txt", "--map", "mapsvg"},
                  "** ERROR ** The map file \"mapsvg\" must end in .svg (the drawing) or in .html "
                  "or .htm (the page).\r\n",
                  {}},
        ParseCase{"mapEndingInsideTheName",
                  {"Bob", "cap.txt", "--map", "m.html.txt"},
                  "** ERROR ** The map file \"m.html.txt\" must end in .svg (the drawing) or in "
                  ".html or .htm (the page).\r\n",
                  {}},
        ParseCase{"jsonFirst",
                  {"--json", "out.json", "Smith", "cap.txt"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .jsonFileName = "out.json"}},
        ParseCase{"jsonAmongTheOthers",
                  {"Smith", "--json", "x.json", "cap.txt", "-KV", "dir"},
                  nullptr,
                  {.userName = "Smith",
                   .captureFileName = "cap.txt",
                   .rawDirectory = "dir",
                   .jsonFileName = "x.json"}},
        ParseCase{"jsonFileMayStartWithDash",
                  {"Smith", "cap.txt", "--json", "-KV"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .jsonFileName = "-KV"}},
        ParseCase{"jsonLast",
                  {"Smith", "cap.txt", "--json"},
                  "** ERROR ** Missing file for --json option.\r\n",
                  {}},
        ParseCase{"jsonEmptyFile",
                  {"Smith", "cap.txt", "--json", ""},
                  "** ERROR ** Missing file for --json option.\r\n",
                  {}},
        ParseCase{"jsonTwice",
                  {"Smith", "cap.txt", "--json", "a", "--json", "b"},
                  "** ERROR ** Only one --json option is allowed.\r\n",
                  {}},
        ParseCase{"jsonTwiceLast",
                  {"Smith", "--json", "a", "cap.txt", "--json"},
                  "** ERROR ** Only one --json option is allowed.\r\n",
                  {}},
        ParseCase{"jsonWithoutTheNames",
                  {"--json", "a"},
                  "** ERROR ** Missing required arguments.\r\n",
                  {}},
        ParseCase{"jsonInCapitals",
                  {"Smith", "cap.txt", "--JSON", "a"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{"jsonWithOneDash",
                  {"Smith", "cap.txt", "-json", "a"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{"jsonWithEquals",
                  {"Smith", "cap.txt", "--json=a"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        // The long options end the scan where they stand: what follows is never looked at,
        // while an error met before them still wins.
        ParseCase{"helpAlone", {"--help"}, nullptr, {.request = Request::help}},
        ParseCase{"helpAfterAName",
                  {"Bob", "--help", "extra", "-x"},
                  nullptr,
                  {.request = Request::help, .userName = "Bob"}},
        ParseCase{"versionAfterAWholeLine",
                  {"Bob", "cap.txt", "-KV", "dir", "--version", "--help"},
                  nullptr,
                  {.request = Request::version,
                   .userName = "Bob",
                   .captureFileName = "cap.txt",
                   .rawDirectory = "dir"}},
        ParseCase{"unknownOptionBeforeHelp",
                  {"-x", "--help"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{"extraArgumentBeforeVersion",
                  {"a", "b", "c", "--version"},
                  "** ERROR ** Extra arguments.\r\n",
                  {}},
        ParseCase{"helpAsTheDirectory",
                  {"Bob", "cap.txt", "-KV", "--help"},
                  nullptr,
                  {.userName = "Bob", .captureFileName = "cap.txt", .rawDirectory = "--help"}},
        ParseCase{"helpAsTheExportFile",
                  {"Bob", "cap.txt", "--json", "--help"},
                  nullptr,
                  {.userName = "Bob", .captureFileName = "cap.txt", .jsonFileName = "--help"}},
        // --quiet is a flag anywhere on the line; --traders needs neither the name nor the
        // capture, and the scan goes on after both.
        ParseCase{"quietAnywhere",
                  {"Smith", "--quiet", "cap.txt", "-KV", "dir"},
                  nullptr,
                  {.userName = "Smith",
                   .captureFileName = "cap.txt",
                   .rawDirectory = "dir",
                   .quiet = true}},
        ParseCase{"quietTwice",
                  {"--quiet", "Smith", "cap.txt", "--quiet"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .quiet = true}},
        ParseCase{
            "quietWithoutTheNames", {"--quiet"}, "** ERROR ** Missing required arguments.\r\n", {}},
        ParseCase{"quietAsTheDirectory",
                  {"Smith", "cap.txt", "-KV", "--quiet"},
                  nullptr,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "--quiet"}},
        ParseCase{"quietInCapitals",
                  {"Smith", "cap.txt", "--QUIET"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{"tradersAlone", {"--traders"}, nullptr, {.request = Request::traders}},
        ParseCase{"tradersWithDirectoryAndQuiet",
                  {"--traders", "-KV", "dir", "--quiet"},
                  nullptr,
                  {.request = Request::traders, .rawDirectory = "dir", .quiet = true}},
        ParseCase{"tradersStillChecksTheLine",
                  {"--traders", "-KV", "dir", "-x"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{
            "helpAfterTraders", {"--traders", "--help", "-x"}, nullptr, {.request = Request::help}},
        // A question takes the trader name alone; its sectors are the arguments after it,
        // whatever they hold, each a number from 1 to 1000.
        ParseCase{"course",
                  {"Smith", "--course", "1", "500", "-KV", "dir"},
                  nullptr,
                  {.request = Request::question,
                   .question = Question::course,
                   .userName = "Smith",
                   .rawDirectory = "dir",
                   .sectors = {1, 500}}},
        ParseCase{"courseBeforeTheNameAndQuiet",
                  {"--quiet", "--course", "0007", "1000", "Smith"},
                  nullptr,
                  {.request = Request::question,
                   .question = Question::course,
                   .userName = "Smith",
                   .sectors = {7, 1000},
                   .quiet = true}},
        ParseCase{"portsNear",
                  {"Smith", "--ports-near", "77"},
                  nullptr,
                  {.request = Request::question,
                   .question = Question::portsNear,
                   .userName = "Smith",
                   .sectors = {77}}},
        ParseCase{"helpAfterAQuestion",
                  {"Smith", "--course", "1", "2", "--help"},
                  nullptr,
                  {.request = Request::help,
                   .question = Question::course,
                   .userName = "Smith",
                   .sectors = {1, 2}}},
        ParseCase{"courseWithOneSector",
                  {"Smith", "--course", "1"},
                  "** ERROR ** --course needs FROM TO, each a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"portsNearWithoutASector",
                  {"Smith", "--ports-near"},
                  "** ERROR ** --ports-near needs SECTOR, each a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorZero",
                  {"Smith", "--course", "0", "5"},
                  "** ERROR ** \"0\" after --course is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorPastTheLast",
                  {"Smith", "--course", "5", "1001"},
                  "** ERROR ** \"1001\" after --course is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorNotANumber",
                  {"Smith", "--ports-near", "12a"},
                  "** ERROR ** \"12a\" after --ports-near is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorNegative",
                  {"Smith", "--ports-near", "-5"},
                  "** ERROR ** \"-5\" after --ports-near is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorLong",
                  {"Smith", "--ports-near", "99999999999999999999"},
                  "** ERROR ** \"99999999999999999999\" after --ports-near is not a sector from "
                  "1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorWithManyZeros",
                  {"Smith", "--ports-near", "000000000000000000007"},
                  nullptr,
                  {.request = Request::question,
                   .question = Question::portsNear,
                   .userName = "Smith",
                   .sectors = {7}}},
        ParseCase{"sectorEmpty",
                  {"Smith", "--ports-near", ""},
                  "** ERROR ** \"\" after --ports-near is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"questionWithACapture",
                  {"Smith", "cap.txt", "--course", "1", "2"},
                  "** ERROR ** --course writes no capture file; \"cap.txt\" cannot be given "
                  "with it.\r\n",
                  {}},
        ParseCase{"questionWithAnExport",
                  {"Smith", "--ports-near", "1", "--json", "x.json"},
                  "** ERROR ** --ports-near writes no file; --json cannot be given with it.\r\n",
                  {}},
        ParseCase{"questionWithAMap",
                  {"--map", "u.svg", "Smith", "--course", "1", "2"},
                  "** ERROR ** --course writes no file; --map cannot be given with it.\r\n",
                  {}},
        ParseCase{"questionTwice",
                  {"Smith", "--course", "1", "2", "--course", "3", "4"},
                  "** ERROR ** Only one --course option is allowed.\r\n",
                  {}},
        ParseCase{"twoQuestions",
                  {"Smith", "--course", "1", "2", "--ports-near", "3"},
                  "** ERROR ** --course and --ports-near cannot be used together.\r\n",
                  {}},
        ParseCase{"questionAfterTraders",
                  {"--traders", "--ports-near", "3"},
                  "** ERROR ** --traders and --ports-near cannot be used together.\r\n",
                  {}},
        ParseCase{"tradersAfterAQuestion",
                  {"Smith", "--ports-near", "3", "--traders"},
                  "** ERROR ** --ports-near and --traders cannot be used together.\r\n",
                  {}},
        ParseCase{"questionWithoutAName",
                  {"--course", "1", "2"},
                  "** ERROR ** Missing required arguments.\r\n",
                  {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.label; });

TEST(ParseCommandLine, OtherSpellingsOfTheLongOptionsAreUnrecognized) {
  for (const PathRules& rules : {PathRules::posix(), PathRules::windows()}) {
    for (const char* spelling : {"-h", "-help", "--KV", "--kv", "--helpx", "--HELP", "--Help",
                                 "--version=1", "-version", "--", "---help", "/help"}) {
      SCOPED_TRACE(spelling);
      if (!rules.slashStartsOption && spelling[0] == '/') {
        continue;  // a path on POSIX
      }
      try {
        parsed({"Bob", "cap.txt", spelling}, rules);
        FAIL();
      } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.report().message, "** ERROR ** Unrecognized option.\r\n");
        EXPECT_EQ(failure.report().exitStatus, kExitUsage);
      }
    }
  }
  EXPECT_EQ(parsed({"--help"}, PathRules::windows()).request, Request::help);
  EXPECT_EQ(parsed({"--version"}, PathRules::windows()).request, Request::version);
}

// "/?" is the help under Windows rules, met in the scan like --help; on POSIX it is a path.
TEST(ParseCommandLine, SlashQuestionMarkIsTheHelpUnderWindowsRules) {
  EXPECT_EQ(parsed({"/?"}, PathRules::windows()).request, Request::help);
  EXPECT_EQ(parsed({"Bob", "/?", "-x"}, PathRules::windows()).request, Request::help);
  EXPECT_THROW(parsed({"-x", "/?"}, PathRules::windows()), RunFailure);
  const CommandLine posix = parsed({"Bob", "/?"}, PathRules::posix());
  EXPECT_EQ(posix.request, Request::run);
  EXPECT_EQ(posix.captureFileName, "/?");
}

// A file option's messages name the option, from the one table of long options.
TEST(ParseCommandLine, EveryLongOptionIsFoundByItsSpellingOnly) {
  for (const LongOption& option : kLongOptions) {
    EXPECT_EQ(findLongOption(option.spelling), &option) << option.spelling;
  }
  EXPECT_EQ(findLongOption("-KV"), nullptr);
  EXPECT_EQ(findLongOption("--Quiet"), nullptr);
}

// The help starts with the usage line and fits an 80-column console, each line ending in CR LF.
TEST(HelpText, StartsWithTheUsageLineAndFitsTheConsole) {
  for (const PathRules& rules : {PathRules::posix(), PathRules::windows()}) {
    const std::string text = helpText(rules);
    EXPECT_EQ(text.rfind(kUsageLine, 0), 0u);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
      const std::string line = text.substr(start, end - start);
      EXPECT_LE(line.size(), 79u) << line;
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
      start = end + 2;
    }
    EXPECT_EQ(start, text.size());
    for (const char* word : {"User Name", "cap_filename", "-KV kelvaro_dir"}) {
      EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    for (const LongOption& option : kLongOptions) {
      EXPECT_NE(text.find(std::string("\r\n  ") + option.spelling), std::string::npos)
          << option.spelling;
    }
  }
  // The Windows forms of the command line, with the export among the options.
  EXPECT_NE(helpText(PathRules::windows())
                .find("  orrel.exe \"User Name\" cap_filename [/KV kelvaro_dir] [--json FILE]"),
            std::string::npos);
  EXPECT_NE(helpText(PathRules::windows()).find("/?"), std::string::npos);
  EXPECT_EQ(helpText(PathRules::posix()).find("/?"), std::string::npos);
  EXPECT_NE(helpText(PathRules::windows()).find("/KV"), std::string::npos);
  EXPECT_EQ(helpText(PathRules::posix()).find("/KV"), std::string::npos);
}

TEST(ParseCommandLineWindowsRules, SlashStartsAnOption) {
  const CommandLine line = parsed({"Smith", "/kv", "c:\\kv", "cap.txt"}, PathRules::windows());
  EXPECT_EQ(line.rawDirectory, "c:\\kv");
  EXPECT_THROW(parsed({"Smith", "cap.txt", "/"}, PathRules::windows()), RunFailure);
}

}  // namespace
}  // namespace orrel
