/*
 * Feeds argument lists to the command line parser and checks either the values it fills in or the
 * failure it raises, then checks the help text. One parameterized test carries the bulk of the
 * work: it receives a label, the arguments, and an expected error or an expected CommandLine. Its
 * cases come from a handwritten list and from four generators that walk kLongOptions and build
 * their expectations from the table's own fields and message formats. A new table entry therefore
 * gets its cases without an edit here, provided it fits the generators' assumptions on spelling
 * and arguments. The plain tests at the end cover the differences between POSIX and Windows rules,
 * the lookup by spelling and the layout of the help.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/text_format.h"
#include "gamedata/records.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

// POSIX rules are the default, so the parameterized cases run under them; a test of Windows
// behaviour has to pass its rules explicitly.
CommandLine parsed(const std::vector<std::string>& arguments,
                   const PathRules& rules = PathRules::posix()) {
  CommandLine line;
  // The parser fills the caller's object and reports a bad line by throwing RunFailure, so on an
  // error the partly filled line is lost here and callers see the exception alone.
  parseCommandLine(arguments, rules, line);
  return line;
}

// One row of the parameterized test. When error holds a message, expected is not looked at, which
// is why the failing rows leave it as {}.
struct ParseCase {
  // Becomes part of the test's name, so it has to be made of letters and digits and be unique
  // within its instantiation.
  std::string label;
  std::vector<std::string> arguments;
  std::optional<std::string> error;  // nothing: the line parses
  CommandLine expected;
};

// An empty optional under a readable name: a row that has it in the error column takes the branch
// that compares values.
const std::optional<std::string> kParses;

// Test output names a case by its label.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

// Without this generator the tests would be named by their index, and a failing case would be hard
// to find in the tables below.
std::string caseLabel(const ::testing::TestParamInfo<ParseCase>& info) { return info.param.label; }

// The fixture holds no state; it exists to tie the parameter type to the test and its
// instantiations.
class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// A row is either a success or a failure, and the two halves share nothing: the first compares the
// whole parsed line, the second expects the throw and inspects its report.
TEST_P(ParseCommandLineTest, GivesTheValuesOrTheFirstError) {
  const ParseCase& c = GetParam();
  if (!c.error) {
    const CommandLine line = parsed(c.arguments);
    // The defaulted equality covers every field, including buys, sells and within, which have no
    // line of their own below. It is wrapped in EXPECT_TRUE, so a mismatch says no more than that
    // the lines differ.
    EXPECT_TRUE(line == c.expected);
    // The comparisons from here on add no strictness; they show which field differs and what it
    // holds. A new field of CommandLine is already checked by the equality above, but a line here
    // makes its failure readable.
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
    EXPECT_EQ(line.changesFileName, c.expected.changesFileName);
    return;
  }
  try {
    parsed(c.arguments);
    // Reached when the parser accepted a line it should refuse. FAIL records the failure and
    // returns from the test, so the handler below does not run for it.
    FAIL() << "expected " << *c.error;
  } catch (const RunFailure& failure) {
    // The text is compared whole, including its CR LF, so a row also fixes which of several errors
    // in one line wins: {"Smith", "-X", "cap.txt"} must report the option and not a missing
    // argument.
    EXPECT_EQ(failure.report().message, *c.error);
    // A bad command line is the user's mistake and not the system's: the report must ask for the
    // usage line, carry no system error text and use the usage exit status.
    EXPECT_TRUE(failure.report().showUsage);
    EXPECT_TRUE(failure.report().systemError.empty());
    EXPECT_EQ(failure.report().exitStatus, kExitUsage);
  }
}

// The two sides of kUserNameLimit: 49 bytes must be accepted and 50 refused.
const std::string k49(49, 'n');
const std::string k50(50, 'n');

// The rows whose behaviour does not follow from the table of options: the two positional slots,
// the -KV option in any case, the order in which errors win, and --changes, which is a question or
// part of a run depending on the capture file. For example, {"", "Smith", "", "cap.txt"} parses
// because empty arguments are skipped while a slot is free, but {"Smith", "cap.txt", ""} has both
// slots filled and gives the extra arguments error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::ValuesIn(std::vector<ParseCase>{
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
                  kParses,
                  {.userName = k49, .captureFileName = "cap.txt"}},
        ParseCase{"optionFirst",
                  {"-KV", "dir", "Smith", "cap.txt"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"optionBetween",
                  {"Smith", "-kV", "dir", "cap.txt"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"optionAfter",
                  {"Smith", "cap.txt", "-Kv", "dir"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"directoryMayStartWithDash",
                  {"Smith", "cap.txt", "-KV", "-odd"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "-odd"}},
        ParseCase{"slashIsAPath",
                  {"/home/bob", "cap.txt"},
                  kParses,
                  {.userName = "/home/bob", .captureFileName = "cap.txt"}},
        ParseCase{"emptyArgumentsFillNothing",
                  {"", "Smith", "", "cap.txt"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt"}},
        ParseCase{"emptyDirectoryAllowsAnotherOption",
                  {"Smith", "cap.txt", "-KV", "", "-KV", "dir"},
                  kParses,
                  {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = "dir"}},
        ParseCase{"nameWithBlanks",
                  {"Captain Bob", "cap.txt"},
                  kParses,
                  {.userName = "Captain Bob", .captureFileName = "cap.txt"}},
        ParseCase{"mapLast",
                  {"Smith", "cap.txt", "--map"},
                  "** ERROR ** Missing file for --map option.\r\n",
                  {}},
        ParseCase{"mapTwice",
                  {"Smith", "--map", "a.svg", "cap.txt", "--map", "b.svg"},
                  "** ERROR ** Only one --map option is allowed.\r\n",
                  {}},
        // The map's format from its name's ending, in any case.
        ParseCase{"mapPageHtml",
                  {"Bob", "cap.txt", "--map", "m.Html"},
                  kParses,
                  {.userName = "Bob",
                   .captureFileName = "cap.txt",
                   .mapFileName = "m.Html",
                   .mapFormat = MapFormat::page}},
        ParseCase{"mapPageHtm",
                  {"Bob", "cap.txt", "--map", "dir.svg/M.HTM"},
                  kParses,
                  {.userName = "Bob",
                   .captureFileName = "cap.txt",
                   .mapFileName = "dir.svg/M.HTM",
                   .mapFormat = MapFormat::page}},
        ParseCase{"mapDrawingInCapitals",
                  {"Bob", "cap.txt", "--map", "M.SVG"},
                  kParses,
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
        ParseCase{"jsonLast",
                  {"Smith", "cap.txt", "--json"},
                  "** ERROR ** Missing file for --json option.\r\n",
                  {}},
        // The long options end the scan where they stand: what follows is never looked at,
        // while an error met before them still wins.
        ParseCase{"helpAlone", {"--help"}, kParses, {.request = Request::help}},
        ParseCase{"helpAfterAName",
                  {"Bob", "--help", "extra", "-x"},
                  kParses,
                  {.request = Request::help, .userName = "Bob"}},
        ParseCase{"versionAfterAWholeLine",
                  {"Bob", "cap.txt", "-KV", "dir", "--version", "--help"},
                  kParses,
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
                  kParses,
                  {.userName = "Bob", .captureFileName = "cap.txt", .rawDirectory = "--help"}},
        // --quiet is a flag anywhere on the line; --traders needs neither the name nor the
        // capture, and the scan goes on after both.
        ParseCase{"tradersAlone", {"--traders"}, kParses, {.request = Request::traders}},
        ParseCase{"tradersWithDirectoryAndQuiet",
                  {"--traders", "-KV", "dir", "--quiet"},
                  kParses,
                  {.request = Request::traders, .rawDirectory = "dir", .quiet = true}},
        ParseCase{"tradersStillChecksTheLine",
                  {"--traders", "-KV", "dir", "-x"},
                  "** ERROR ** Unrecognized option.\r\n",
                  {}},
        ParseCase{
            "helpAfterTraders", {"--traders", "--help", "-x"}, kParses, {.request = Request::help}},
        // A question takes the trader name alone; its sectors are the arguments after it,
        // whatever they hold, each a number from 1 to 1000.
        ParseCase{"courseWithOneSector",
                  {"Smith", "--course", "1"},
                  "** ERROR ** --course needs FROM TO, each a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"portsNearWithoutASector",
                  {"Smith", "--ports-near"},
                  "** ERROR ** --ports-near needs SECTOR, a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorPastTheLast",
                  {"Smith", "--course", "5", "1001"},
                  "** ERROR ** \"1001\" after --course is not a sector from 1 to 1000.\r\n",
                  {}},
        ParseCase{"sectorWithManyZeros",
                  {"Smith", "--ports-near", "000000000000000000007"},
                  kParses,
                  {.request = Request::question,
                   .question = Question::portsNear,
                   .userName = "Smith",
                   .sectors = {7}}},
        ParseCase{"questionWithAnExport",
                  {"Smith", "--ports-near", "1", "--json", "x.json"},
                  "** ERROR ** --ports-near writes no file; --json cannot be given with it.\r\n",
                  {}},
        ParseCase{"twoQuestions",
                  {"Smith", "--course", "1", "2", "--ports-near", "3"},
                  "** ERROR ** --course and --ports-near cannot be used together.\r\n",
                  {}},
        // --changes beside a run compares as it writes (the earlier file may be the export
        // it replaces); without a capture file it is a question, which writes nothing.
        ParseCase{"changesBesideARun",
                  {"Smith", "cap.txt", "--json", "d.json", "--changes", "d.json"},
                  kParses,
                  {.userName = "Smith",
                   .captureFileName = "cap.txt",
                   .jsonFileName = "d.json",
                   .changesFileName = "d.json"}},
        ParseCase{"changesAlone",
                  {"--changes", "-d.json", "Smith", "--quiet"},
                  kParses,
                  {.request = Request::question,
                   .question = Question::changes,
                   .userName = "Smith",
                   .quiet = true,
                   .changesFileName = "-d.json"}},
        ParseCase{"changesWithoutAFile",
                  {"Smith", "cap.txt", "--changes", ""},
                  "** ERROR ** Missing file for --changes option.\r\n",
                  {}},
        ParseCase{"changesTwice",
                  {"Smith", "--changes", "a.json", "--changes", "b.json"},
                  "** ERROR ** Only one --changes option is allowed.\r\n",
                  {}},
        ParseCase{"changesAloneWithAMap",
                  {"Smith", "--changes", "a.json", "--map", "m.svg"},
                  "** ERROR ** --changes writes no file; --map cannot be given with it.\r\n",
                  {}},
        ParseCase{"changesWithAnotherQuestion",
                  {"Smith", "--course", "1", "2", "--changes", "a.json"},
                  "** ERROR ** --course and --changes cannot be used together.\r\n",
                  {}}}),
    caseLabel);

// The cases every option of a kind has, made from the table of long options, so that an option
// added to it is held to the same rules.

// An option's spelling as part of a case's label: "--ports-near" gives "portsNear".
std::string labelOf(const std::string& spelling) {
  // Drops each dash and capitalizes the letter after it, because a test name cannot contain
  // dashes.
  std::string label;
  bool capital = false;
  // Skips the leading "--", so the spelling must have at least two characters.
  for (const char c : spelling.substr(2)) {
    if (c == '-') {
      capital = true;
    } else {
      // The arithmetic holds for a lower-case letter; a digit right after a dash would come out as
      // some other character. The table's spellings have letters there.
      label += capital ? static_cast<char>(c - 'a' + 'A') : c;
      capital = false;
    }
  }
  return label;
}

// The same as the second part of a label: "--ports-near" gives "PortsNear".
std::string suffixOf(const std::string& spelling) {
  std::string label = labelOf(spelling);
  // Needs a label that is not empty and starts with a lower-case letter.
  label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

// Turns "--json" into "--JSON": the dashes stay, so the result differs from the real option in
// case alone.
std::string inCapitals(std::string text) {
  for (char& c : text) {
    // Converts ASCII letters without the locale, and leaves every other character as it is.
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return text;
}

// Lets a row mix fixed arguments with lists whose length depends on the option: {"Smith",
// "--course"}, {"0007", "1000"} and {"-KV", "dir"} become one list of six arguments.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Each option that names an output file takes the next argument, whatever it says, once.
std::vector<ParseCase> fileOptionCases() {
  std::vector<ParseCase> cases;
  for (const LongOption& option : kLongOptions) {
    // Selects by the file member, which output options set. --changes also takes a file name but
    // leaves this member null, since its file is read; it has handwritten rows instead.
    if (option.file == nullptr) {
      continue;
    }
    const std::string s = option.spelling;
    const std::string name = labelOf(s);
    // Builds the expected line for a run with the given output file. It captures the option by
    // reference, so it must not outlive this turn of the loop.
    const auto naming = [&option](const std::string& file, const std::string& directory = "") {
      CommandLine line{
          .userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = directory};
      // The pointer to member picks the field this option fills: jsonFileName for --json,
      // mapFileName for --map. The other one stays empty.
      line.*(option.file) = file;
      return line;
    };
    const std::string missing = formatText(kMissingFileFailure, option.spelling);
    const std::string repeated = formatText(kRepeatedOptionFailure, option.spelling);
    // The file names end in .svg because --map refuses a name without a known ending, while --json
    // takes any text. The drawing is also the default mapFormat, so the same expected line serves
    // both options. In the row ending in "TwiceLast" the second option has no argument at all, and
    // the repetition must still be reported before the missing file. The row with one dash drops
    // the first character, giving "-json", and the row with an equals sign keeps the value
    // attached, as "--json=a.svg".
    const std::vector<ParseCase> made = {
        {name + "First", {s, "out.svg", "Smith", "cap.txt"}, kParses, naming("out.svg")},
        {name + "AmongTheOthers",
         {"Smith", s, "x.svg", "cap.txt", "-KV", "dir"},
         kParses,
         naming("x.svg", "dir")},
        {name + "FileMayStartWithDash",
         {"Smith", "cap.txt", s, "-KV.svg"},
         kParses,
         naming("-KV.svg")},
        {name + "HelpAsTheFile",
         {"Smith", "cap.txt", s, "--help.svg"},
         kParses,
         naming("--help.svg")},
        {name + "Last", {"Smith", "cap.txt", s}, missing, {}},
        {name + "EmptyFile", {"Smith", "cap.txt", s, ""}, missing, {}},
        {name + "Twice", {"Smith", s, "a.svg", "cap.txt", s, "b.svg"}, repeated, {}},
        {name + "TwiceLast", {"Smith", s, "a.svg", "cap.txt", s}, repeated, {}},
        {name + "WithoutTheNames", {s, "a.svg"}, kMissingArgumentsFailure, {}},
        {name + "InCapitals",
         {"Smith", "cap.txt", inCapitals(s), "a.svg"},
         kUnrecognizedOptionFailure,
         {}},
        {name + "WithOneDash",
         {"Smith", "cap.txt", s.substr(1), "a.svg"},
         kUnrecognizedOptionFailure,
         {}},
        {name + "WithEquals", {"Smith", "cap.txt", s + "=a.svg"}, kUnrecognizedOptionFailure, {}},
    };
    cases.insert(cases.end(), made.begin(), made.end());
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(FileOptions, ParseCommandLineTest, ::testing::ValuesIn(fileOptionCases()),
                         caseLabel);

// Each flag may stand anywhere, any number of times, and is a directory's name after -KV.
std::vector<ParseCase> flagCases() {
  std::vector<ParseCase> cases;
  for (const LongOption& option : kLongOptions) {
    // Selects the options that set a bool and take no argument; --quiet is the table's one such
    // entry.
    if (option.flag == nullptr) {
      continue;
    }
    const std::string s = option.spelling;
    const std::string name = labelOf(s);
    CommandLine flagged{.userName = "Smith", .captureFileName = "cap.txt"};
    // Set through the table's pointer, so the expectation follows the entry and names no
    // particular field.
    flagged.*(option.flag) = true;
    CommandLine withDirectory = flagged;
    withDirectory.rawDirectory = "dir";
    // In the row ending in "AsTheDirectory" the spelling is consumed as the argument of -KV: the
    // expected line has rawDirectory "--quiet" and quiet still false. Repeating a flag is
    // harmless, unlike repeating an option that takes arguments. A flag does not replace the two
    // names, so giving it alone is still a missing arguments error.
    const std::vector<ParseCase> made = {
        {name + "Anywhere", {"Smith", s, "cap.txt", "-KV", "dir"}, kParses, withDirectory},
        {name + "Twice", {s, "Smith", "cap.txt", s}, kParses, flagged},
        {name + "AsTheDirectory",
         {"Smith", "cap.txt", "-KV", s},
         kParses,
         {.userName = "Smith", .captureFileName = "cap.txt", .rawDirectory = s}},
        {name + "WithoutTheNames", {s}, kMissingArgumentsFailure, {}},
        {name + "InCapitals", {"Smith", "cap.txt", inCapitals(s)}, kUnrecognizedOptionFailure, {}},
    };
    cases.insert(cases.end(), made.begin(), made.end());
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Flags, ParseCommandLineTest, ::testing::ValuesIn(flagCases()), caseLabel);

// Each question takes the trader name alone and as many sectors as its entry names, each a
// number from 1 to 1000, whatever else it looks like; it goes with no other request and no
// output.
std::vector<ParseCase> questionCases() {
  std::vector<ParseCase> cases;
  for (const LongOption& option : kLongOptions) {
    // --changes is not covered here: its table entry asks for no request, because whether it is a
    // question depends on the capture file. The handwritten rows cover it.
    if (option.request != Request::question) {
      continue;
    }
    const std::string s = option.spelling;
    const std::string name = labelOf(s);
    // The arguments as typed, kept apart from asked.sectors, which holds the numbers they must
    // become.
    std::vector<std::string> typed;
    std::vector<std::string> names;
    CommandLine asked{
        .request = Request::question, .question = option.question, .userName = "Smith"};
    // The first sector has leading zeros and the second is the highest allowed. For --course this
    // types "0007" and "1000" and expects {7, 1000}; a question with one sector gets "0007" and
    // expects {7}.
    for (std::size_t k = 0; k < argumentCount(option); ++k) {
      typed.emplace_back(k == 0 ? "0007" : "1000");
      asked.sectors.push_back(k == 0 ? 7 : kSectorCount);
      names.emplace_back(option.arguments[k]);
    }
    std::string namesText;
    for (const std::string& each : names) {
      // Joins the argument names with single blanks, as the message shows them: "FROM TO" for
      // --course, "SECTOR" for the others.
      namesText += (namesText.empty() ? "" : " ") + each;
    }
    CommandLine withDirectory = asked;
    withDirectory.rawDirectory = "dir";
    CommandLine quiet = asked;
    quiet.quiet = true;
    CommandLine thenHelp = asked;
    // --help replaces the request but leaves question and sectors as already taken, since the scan
    // had passed them. The "-x" after it in the row below must not be reached.
    thenHelp.request = Request::help;
    cases.push_back({name, joined({{"Smith", s}, typed, {"-KV", "dir"}}), kParses, withDirectory});
    cases.push_back({name + "BeforeTheNameAndQuiet", joined({{"--quiet", s}, typed, {"Smith"}}),
                     kParses, quiet});
    cases.push_back(
        {name + "ThenHelp", joined({{"Smith", s}, typed, {"--help", "-x"}}), kParses, thenHelp});
    // Gives every count of sectors short of the full one: 0 and 1 for --course, 0 for the others.
    // The line ends after them, because an argument that follows would be taken as the next
    // sector.
    for (std::size_t given = 0; given < typed.size(); ++given) {
      const std::vector<std::string> some(typed.begin(),
                                          typed.begin() + static_cast<std::ptrdiff_t>(given));
      cases.push_back(
          {name + "With" + std::to_string(given) + "Sectors",
           joined({{"Smith", s}, some}),
           formatText(typed.size() == 1 ? kMissingSectorFailure : kMissingSectorsFailure,
                      option.spelling, namesText.c_str(), kSectorCount),
           {}});
    }
    // Values at and past both ends, and text that is not a number. "-5" must be judged as a sector
    // and not as an unknown option, and the empty text is a wrong sector here, whereas for a file
    // option it counts as a missing file. The twenty nines exceed what 64 bits hold, so the parser
    // must refuse them and not wrap around.
    for (const auto& [bad, label] :
         std::vector<std::pair<std::string, std::string>>{{"0", "Zero"},
                                                          {"1001", "PastTheLast"},
                                                          {"12a", "NotANumber"},
                                                          {"-5", "Negative"},
                                                          {"", "Empty"},
                                                          {"99999999999999999999", "Long"}}) {
      std::vector<std::string> wrong = typed;
      // Spoils the last sector, so for --course the valid "0007" is taken first and the error must
      // quote the second argument.
      wrong.back() = bad;
      cases.push_back({name + "Sector" + label,
                       joined({{"Smith", s}, wrong}),
                       formatText(kNotASectorFailure, bad.c_str(), option.spelling, kSectorCount),
                       {}});
    }
    // Asking the same question again is reported as a repetition; the conflict message is for two
    // different options.
    cases.push_back({name + "Twice",
                     joined({{"Smith", s}, typed, {s}, typed}),
                     formatText(kRepeatedOptionFailure, option.spelling),
                     {}});
    // The capture file comes before the question here, so the refusal cannot depend on the
    // question being seen first.
    cases.push_back({name + "WithACapture",
                     joined({{"Smith", "cap.txt", s}, typed}),
                     formatText(kQuestionWithCaptureFailure, option.spelling, "cap.txt"),
                     {}});
    cases.push_back({name + "WithoutAName", joined({{s}, typed}), kMissingArgumentsFailure, {}});
    // This row and the next give the same pair in both orders: the message must name the option
    // that came first on the line first.
    cases.push_back({name + "AfterTraders",
                     joined({{kTradersOption, s}, typed}),
                     formatText(kOptionConflictFailure, kTradersOption, option.spelling),
                     {}});
    cases.push_back({name + "ThenTraders",
                     joined({{"Smith", s}, typed, {kTradersOption}}),
                     formatText(kOptionConflictFailure, option.spelling, kTradersOption),
                     {}});
    // Pairs the question with the rest of the table, so a new output option or question is tried
    // against the existing ones as well.
    for (const LongOption& other : kLongOptions) {
      if (other.file != nullptr) {
        // The output option stands first on the line, yet the message must still start with the
        // question, unlike the conflict message, which follows the order typed.
        cases.push_back({name + "With" + suffixOf(other.spelling),
                         joined({{other.spelling, "x.svg", "Smith", s}, typed}),
                         formatText(kQuestionWithOutputFailure, option.spelling, other.spelling),
                         {}});
      }
      // Both references point into the same table, so comparing addresses is enough to leave out
      // the option itself.
      if (other.request == Request::question && &other != &option) {
        // Gives the second question as many valid sectors as it needs, so that the conflict is the
        // one error in the line.
        std::vector<std::string> otherTyped(argumentCount(other), "1");
        cases.push_back({name + "Then" + suffixOf(other.spelling),
                         joined({{"Smith", s}, typed, {other.spelling}, otherTyped}),
                         formatText(kOptionConflictFailure, option.spelling, other.spelling),
                         {}});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Questions, ParseCommandLineTest, ::testing::ValuesIn(questionCases()),
                         caseLabel);

// Each number that narrows a question (a product, a number of hops) is taken after its option
// in decimal digits within its range, once, and only with a question it narrows.
std::vector<ParseCase> narrowingCases() {
  std::vector<ParseCase> cases;
  for (const LongOption& option : kLongOptions) {
    // Selects the options that fill one of the optional numbers: --buys, --sells and --within.
    if (option.number == nullptr) {
      continue;
    }
    // The table stores no range, so the checking function tells the two kinds apart. An option
    // with a number and a third kind of check would be treated as a hop count here, and its cases
    // would expect the wrong words and limits.
    const bool product = option.take == takeProduct;
    const char* what = product ? "a product" : "a number of hops";
    // Zero hops is a valid distance, the starting sector itself, while products are counted from
    // 1.
    const int lowest = product ? 1 : 0;
    const int highest = product ? PortRecord::productCount : kSectorCount;
    const std::string s = option.spelling;
    const std::string name = labelOf(s);
    std::string questions;
    std::vector<const LongOption*> narrowed;
    // Tries the number with every question in the table: a question it narrows gives rows that
    // parse, and the others give a conflict.
    for (const LongOption& question : kLongOptions) {
      if (question.request != Request::question) {
        continue;
      }
      const std::vector<std::string> asked(argumentCount(question), "5");
      const std::string label = name + "With" + suffixOf(question.spelling);
      // Unused places in narrows hold Question::none. They cannot match, because an entry that
      // asks a question has a real one. --buys therefore matches --ports-near alone, and its rows
      // with the other questions expect a conflict.
      if (std::find(option.narrows.begin(), option.narrows.end(), question.question) ==
          option.narrows.end()) {
        cases.push_back({label,
                         joined({{"Smith", question.spelling}, asked, {s, "1"}}),
                         formatText(kOptionConflictFailure, question.spelling, option.spelling),
                         {}});
        continue;
      }
      // Collected in table order, which is the order the message must list them in.
      narrowed.push_back(&question);
      // Takes both ends of the range, the upper one with leading zeros: for a product "1" gives 1
      // and "0003" gives 3; for hops "0" gives 0 and "0001000" gives 1000.
      for (const auto& [typed, value] : std::vector<std::pair<std::string, int>>{
               {std::to_string(lowest), lowest}, {"000" + std::to_string(highest), highest}}) {
        CommandLine line{.request = Request::question,
                         .question = question.question,
                         .userName = "Smith",
                         .sectors = std::vector<int>(asked.size(), 5)};
        // Stores the value in the optional this option fills. The other two stay empty, so a
        // number kept in the wrong field fails the comparison.
        line.*(option.number) = value;
        // Before the question too.
        cases.push_back({label + std::to_string(value),
                         joined({{s, typed, "Smith", question.spelling}, asked}), kParses, line});
      }
    }
    for (std::size_t k = 0; k < narrowed.size(); ++k) {
      // Puts nothing before the first spelling, " or " before the last and ", " between the
      // others: --within gives "--ports-near, --frontier-near or --pairs-near", and --buys gives
      // "--ports-near".
      questions += k == 0 ? "" : k + 1 == narrowed.size() ? " or " : ", ";
      questions += narrowed[k]->spelling;
    }
    // A valid question for the error rows below, so that the number is the one thing wrong in
    // them. Calling front() needs a non-empty list: an option with a number must name at least one
    // question of the table in narrows.
    const std::vector<std::string> question =
        joined({{"Smith", narrowed.front()->spelling},
                std::vector<std::string>(argumentCount(*narrowed.front()), "5")});
    // Just outside the range on both sides: "0" and "4" for a product, "-1" and "1001" for hops.
    // As with sectors, the empty text is a wrong number and not a missing one.
    for (const auto& [bad, label] : std::vector<std::pair<std::string, std::string>>{
             {std::to_string(lowest - 1), "BelowItsRange"},
             {std::to_string(highest + 1), "PastItsRange"},
             {"2x", "NotANumber"},
             {"", "Empty"},
             {"99999999999999999999", "Long"}}) {
      cases.push_back(
          {name + label,
           joined({question, {s, bad}}),
           formatText(kNotANumberFailure, bad.c_str(), option.spelling, what, lowest, highest),
           {}});
    }
    // The line ends right after the option. For --buys the message reads "--buys needs P, a
    // product from 1 to 3."
    cases.push_back({name + "WithoutItsNumber",
                     joined({question, {s}}),
                     formatText(kMissingNumberFailure, option.spelling, option.arguments[0], what,
                                lowest, highest),
                     {}});
    // The second value equals the first, and it must be refused all the same.
    cases.push_back({name + "Twice",
                     joined({question, {s, "1", s, "1"}}),
                     formatText(kRepeatedOptionFailure, option.spelling),
                     {}});
    // The names make a complete run, so the error comes from the number having no question to
    // narrow and not from a missing argument.
    cases.push_back(
        {name + "WithoutAQuestion",
         {"Smith", "cap.txt", s, "1"},
         formatText(kNarrowingWithoutQuestionFailure, option.spelling, questions.c_str()),
         {}});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Narrowing, ParseCommandLineTest, ::testing::ValuesIn(narrowingCases()),
                         caseLabel);

TEST(ParseCommandLine, OtherSpellingsOfTheLongOptionsAreUnrecognized) {
  for (const PathRules& rules : {PathRules::posix(), PathRules::windows()}) {
    // Near misses of real options: one dash where two are needed, other capitals, a tail, an
    // attached value, or -KV written with two dashes. Long options must match exactly, although
    // -KV itself is accepted in any case.
    for (const char* spelling : {"-h", "-help", "--KV", "--kv", "--helpx", "--HELP", "--Help",
                                 "--version=1", "-version", "--", "---help", "/help"}) {
      // Adds the spelling to whatever fails below, including the bare FAIL, which carries no text
      // of its own.
      SCOPED_TRACE(spelling);
      if (!rules.slashStartsOption && spelling[0] == '/') {
        continue;  // a path on POSIX
      }
      try {
        // Both positional slots are filled first, so a spelling taken for a plain argument would
        // give the extra arguments error and fail the message check.
        parsed({"Bob", "cap.txt", spelling}, rules);
        FAIL();
      } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.report().message, "** ERROR ** Unrecognized option.\r\n");
        EXPECT_EQ(failure.report().exitStatus, kExitUsage);
      }
    }
  }
  // Windows rules add the slash forms without taking away the ones with two dashes.
  EXPECT_EQ(parsed({"--help"}, PathRules::windows()).request, Request::help);
  EXPECT_EQ(parsed({"--version"}, PathRules::windows()).request, Request::version);
}

// "/?" is the help under Windows rules, met in the scan like --help; on POSIX it is a path.
TEST(ParseCommandLine, SlashQuestionMarkIsTheHelpUnderWindowsRules) {
  EXPECT_EQ(parsed({"/?"}, PathRules::windows()).request, Request::help);
  // The "-x" is not reached once the help is met; in the next check it comes first, and the error
  // wins.
  EXPECT_EQ(parsed({"Bob", "/?", "-x"}, PathRules::windows()).request, Request::help);
  EXPECT_THROW(parsed({"-x", "/?"}, PathRules::windows()), RunFailure);
  // With the name slot taken, "/?" fills the capture slot on POSIX like any other path.
  const CommandLine posix = parsed({"Bob", "/?"}, PathRules::posix());
  EXPECT_EQ(posix.request, Request::run);
  EXPECT_EQ(posix.captureFileName, "/?");
}

// A file option's messages name the option, from the one table of long options.
TEST(ParseCommandLine, EveryLongOptionIsFoundByItsSpellingOnly) {
  for (const LongOption& option : kLongOptions) {
    // Compares addresses, so the lookup must return the table's own entry and not a copy. Two
    // entries with the same spelling would fail too, since one result cannot be both.
    EXPECT_EQ(findLongOption(option.spelling), &option) << option.spelling;
  }
  // -KV is handled apart from the table, so the lookup must not find it.
  EXPECT_EQ(findLongOption("-KV"), nullptr);
  EXPECT_EQ(findLongOption("--Quiet"), nullptr);
}

// The help starts with the usage line and fits an 80-column console, each line ending in CR LF.
TEST(HelpText, StartsWithTheUsageLineAndFitsTheConsole) {
  for (const PathRules& rules : {PathRules::posix(), PathRules::windows()}) {
    const std::string text = helpText(rules);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test of the prefix.
    EXPECT_EQ(text.rfind(kUsageLine, 0), 0u);
    // Fatal on purpose: with fewer than two characters, the subtraction on the next line would
    // wrap around and substr would throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t start = 0;
    // Walks the text from one CR LF to the next; start is the first character of the current line.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
      const std::string line = text.substr(start, end - start);
      // One column less than the console has, so a full line does not wrap and leave a blank line
      // after it.
      EXPECT_LE(line.size(), 79u) << line;
      // A single CR or LF left inside a line means a break that was not written as CR LF. The help
      // strings in the table separate their lines with "\n" alone, so this catches one passed
      // through unchanged.
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
      start = end + 2;
    }
    // After the last CR LF nothing may remain, which shows that the loop measured the whole text.
    EXPECT_EQ(start, text.size());
    for (const char* word : {"User Name", "cap_filename", "-KV kelvaro_dir"}) {
      EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    for (const LongOption& option : kLongOptions) {
      // The line break and two blanks before the spelling ask for the option's own entry in the
      // list; a mention in the usage forms or inside another option's description does not count.
      EXPECT_NE(text.find(std::string("\r\n  ") + option.spelling), std::string::npos)
          << option.spelling;
    }
  }
  // The Windows forms of the command line, with the export among the options.
  EXPECT_NE(helpText(PathRules::windows())
                .find("  orrel.exe \"User Name\" cap_filename [/KV kelvaro_dir] [--json FILE]"),
            std::string::npos);
  // Each platform's help must show its own spellings: the slash forms appear under Windows rules
  // and must be absent under POSIX ones, where a slash starts a path.
  EXPECT_NE(helpText(PathRules::windows()).find("/?"), std::string::npos);
  EXPECT_EQ(helpText(PathRules::posix()).find("/?"), std::string::npos);
  EXPECT_NE(helpText(PathRules::windows()).find("/KV"), std::string::npos);
  EXPECT_EQ(helpText(PathRules::posix()).find("/KV"), std::string::npos);
}

TEST(ParseCommandLineWindowsRules, SlashStartsAnOption) {
  // The option is recognized in lower case with a slash, takes "c:\kv" as its directory, and
  // leaves "Smith" and "cap.txt" for the two slots on either side of it.
  const CommandLine line = parsed({"Smith", "/kv", "c:\\kv", "cap.txt"}, PathRules::windows());
  EXPECT_EQ(line.rawDirectory, "c:\\kv");
  // A slash alone counts as an option with no name, as the single dash does, so it must be
  // refused.
  EXPECT_THROW(parsed({"Smith", "cap.txt", "/"}, PathRules::windows()), RunFailure);
}

}  // namespace
}  // namespace orrel
