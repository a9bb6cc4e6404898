// The command line: a trader name, a capture file name and, after the option KV, the game's
// directory, in any order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_rules.h"

namespace orrel {

inline constexpr std::size_t kUserNameLimit = 49;

inline constexpr const char* kUsageLine =
    "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n";

// What --map writes, from the ending of its file's name (in any case): ".svg" the static
// drawing, ".html" or ".htm" the interactive page.
enum class MapFormat { drawing, page };

// The messages of a command line that cannot run, filled in as each says.
inline constexpr const char* kUnrecognizedOptionFailure = "** ERROR ** Unrecognized option.\r\n";
inline constexpr const char* kMissingArgumentsFailure =
    "** ERROR ** Missing required arguments.\r\n";
inline constexpr const char* kExtraArgumentsFailure = "** ERROR ** Extra arguments.\r\n";
// With the option's spelling.
inline constexpr const char* kRepeatedOptionFailure =
    "** ERROR ** Only one %s option is allowed.\r\n";
inline constexpr const char* kMissingFileFailure = "** ERROR ** Missing file for %s option.\r\n";
// With the spellings of the two options, the earlier first.
inline constexpr const char* kOptionConflictFailure =
    "** ERROR ** %s and %s cannot be used together.\r\n";
// With the question's spelling, then the capture file as typed or the output's option.
inline constexpr const char* kQuestionWithCaptureFailure =
    "** ERROR ** %s writes no capture file; \"%s\" cannot be given with it.\r\n";
inline constexpr const char* kQuestionWithOutputFailure =
    "** ERROR ** %s writes no file; %s cannot be given with it.\r\n";
// With the option's spelling, the name of its sector (or the names of its sectors) and the last
// sector.
inline constexpr const char* kMissingSectorFailure =
    "** ERROR ** %s needs %s, a sector from 1 to %d.\r\n";
inline constexpr const char* kMissingSectorsFailure =
    "** ERROR ** %s needs %s, each a sector from 1 to %d.\r\n";
// With the argument as typed, the option's spelling and the last sector.
inline constexpr const char* kNotASectorFailure =
    "** ERROR ** \"%s\" after %s is not a sector from 1 to %d.\r\n";

// With the option's spelling, the name of its argument, what it is, and its range.
inline constexpr const char* kMissingNumberFailure =
    "** ERROR ** %s needs %s, %s from %d to %d.\r\n";
// With the argument as typed, the option's spelling, what it is, and its range.
inline constexpr const char* kNotANumberFailure =
    "** ERROR ** \"%s\" after %s is not %s from %d to %d.\r\n";
// With the option's spelling and the questions it narrows.
inline constexpr const char* kNarrowingWithoutQuestionFailure =
    "** ERROR ** %s narrows a question; give it with %s.\r\n";

// What a map file name ending in none of those endings is told.
inline constexpr const char* kMapEndingFailure =
    "** ERROR ** The map file \"%s\" must end in .svg (the drawing) or in .html or .htm (the "
    "page).\r\n";

// The format the name asks for; nullopt for any other ending.
std::optional<MapFormat> mapFormatFromName(std::string_view fileName);

// What the command line asks for: a run, the list of the game's traders, the answer of one of
// the long options that end the scan, or a question about the trader's known space.
enum class Request { run, help, version, traders, question };

// The question asked, with Request::question: each answered on standard output from the
// trader's known space, with no capture and no other file written.
// --changes without a capture file is the question `changes`: what changed since the earlier
// export, printed, with nothing written.
enum class Question { none, course, portsNear, frontierNear, pairsNear, changes };

struct CommandLine {
  Request request = Request::run;
  Question question = Question::none;
  std::string userName{};         // as typed (see traderNameFromArgument for the bytes looked for)
  std::string captureFileName{};  // empty for every request but a run
  std::string rawDirectory{};     // as typed after -KV; empty = the current directory
  std::string jsonFileName{};     // as typed after --json; empty = no export
  std::string mapFileName{};      // as typed after --map; empty = no map
  MapFormat mapFormat = MapFormat::drawing;  // from mapFileName's ending
  std::vector<int> sectors{};                // the sectors a question asks about, as typed
  // What narrows a question, as typed: the products (1 to 3) a port must buy and sell, and the
  // most hops away an answer may lie.
  std::optional<int> buys{};
  std::optional<int> sells{};
  std::optional<int> within{};
  bool quiet = false;             // no banner and no progress lines
  std::string changesFileName{};  // as typed after --changes; empty = no comparison

  bool operator==(const CommandLine&) const = default;
};

struct LongOption;

// What checks one argument of a long option and keeps it in the command line: `argument` is
// nullptr when the line ends before it. A wrong or missing argument ends the run with a message
// that names the option.
using TakeArgument = void (*)(const LongOption& option, const std::string* argument,
                              CommandLine& line);

// The checks the options below use.
// An output file: any text but the empty one (it may start with "-"), kept in option.file.
void takeOutputFile(const LongOption& option, const std::string* argument, CommandLine& line);
// An output file whose ending gives the map's format (mapFormatFromName).
void takeMapFile(const LongOption& option, const std::string* argument, CommandLine& line);
// The earlier export --changes compares with: any text but the empty one, kept in
// changesFileName. It is read, never written.
void takeEarlierExport(const LongOption& option, const std::string* argument, CommandLine& line);
// A sector, 1 to 1000, in decimal digits, added to the line's sectors.
void takeSector(const LongOption& option, const std::string* argument, CommandLine& line);
// A product, 1 to 3, and a number of hops, 0 to 1000, in decimal digits, kept in option.number.
void takeProduct(const LongOption& option, const std::string* argument, CommandLine& line);
void takeHopCount(const LongOption& option, const std::string* argument, CommandLine& line);

// The most questions one option narrows.
inline constexpr std::size_t kMostNarrowed = 3;

// The most arguments a long option takes.
inline constexpr std::size_t kMostOptionArguments = 2;

// A long option: spelled exactly so, in lower case, anywhere on the line. It may ask for a
// request (help and version answer at once and end the scan; traders lists the game's traders
// instead of a run; a question is answered from the known space), set a flag, and take the
// arguments after it, whatever they say, each checked by `take`. An option that takes arguments
// may be given once.
struct LongOption {
  const char* spelling;
  const char* help = "";                     // what --help says of it; lines are separated by "\n"
  Request request = Request::run;            // the request it asks for; run: none
  Question question = Question::none;        // with Request::question, the question
  bool CommandLine::*flag = nullptr;         // the flag it sets
  std::string CommandLine::*file = nullptr;  // the output file it names (kept by its `take`)
  std::optional<int> CommandLine::*number = nullptr;  // the number it names (kept by its `take`)
  // The questions whose answer the number narrows; given without one of them, it is refused.
  std::array<Question, kMostNarrowed> narrows{};
  // The arguments it takes, in order, as the help names them; as many as it names.
  std::array<const char*, kMostOptionArguments> arguments{};
  TakeArgument take = nullptr;
};

// How many arguments the option takes.
constexpr std::size_t argumentCount(const LongOption& option) {
  std::size_t count = 0;
  while (count < option.arguments.size() && option.arguments[count] != nullptr) {
    ++count;
  }
  return count;
}

inline constexpr const char* kHelpOption = "--help";
inline constexpr const char* kVersionOption = "--version";
inline constexpr const char* kJsonOption = "--json";
inline constexpr const char* kMapOption = "--map";
inline constexpr const char* kQuietOption = "--quiet";
inline constexpr const char* kTradersOption = "--traders";
inline constexpr const char* kCourseOption = "--course";
inline constexpr const char* kPortsNearOption = "--ports-near";
inline constexpr const char* kChangesOption = "--changes";
inline constexpr const char* kFrontierNearOption = "--frontier-near";
inline constexpr const char* kPairsNearOption = "--pairs-near";
inline constexpr const char* kBuysOption = "--buys";
inline constexpr const char* kSellsOption = "--sells";
inline constexpr const char* kWithinOption = "--within";
// Windows programs answer "/?" with their help; under Windows rules it is --help.
inline constexpr const char* kWindowsHelpOption = "/?";

// Every long option, in the order the help shows them.
inline constexpr LongOption kLongOptions[] = {
    {.spelling = kJsonOption,
     .help = "also write the capture's facts as JSON to FILE, once the\n"
             "capture is complete; never a game file or the capture",
     .file = &CommandLine::jsonFileName,
     .arguments = {"FILE"},
     .take = takeOutputFile},
    {.spelling = kMapOption,
     .help = "also draw the sectors, warps, ports and deployments as a\n"
             "map in FILE: FILE.svg the drawing, FILE.html or .htm an\n"
             "interactive page; never a game file or another output",
     .file = &CommandLine::mapFileName,
     .arguments = {"FILE"},
     .take = takeMapFile},
    {.spelling = kChangesOption,
     .help = "compare with EARLIER, an export --json wrote for the trader\n"
             "before, and print what changed, one change a line, last\n"
             "(with --quiet alone); without cap_filename no file is\n"
             "written",
     .arguments = {"EARLIER"},
     .take = takeEarlierExport},
    {.spelling = kQuietOption,
     .help = "no banner and no progress lines on standard output (a\n"
             "capture there is alone); failures still on standard error",
     .flag = &CommandLine::quiet},
    {.spelling = kTradersOption,
     .help = "list the game's traders, one a line, and exit: the player\n"
             "number in columns 1-3, the corporation number in 5-10,\n"
             "the stored name from column 12",
     .request = Request::traders},
    {.spelling = kCourseOption,
     .help = "print the trader's course from FROM to TO over the warps\n"
             "known, as \"1 > 22 > 500 (2 hops)\" (with --quiet only the\n"
             "sectors: \"1 22 500\"); status 1 when none is known",
     .request = Request::question,
     .question = Question::course,
     .arguments = {"FROM", "TO"},
     .take = takeSector},
    {.spelling = kPortsNearOption,
     .help = "list the reported ports that known courses from SECTOR\n"
             "reach, nearest first: hops in columns 1-3, the sector in\n"
             "5-8, the trade from 10 (B buys, S sells), then the three\n"
             "amounts and the three percentages",
     .request = Request::question,
     .question = Question::portsNear,
     .arguments = {"SECTOR"},
     .take = takeSector},
    {.spelling = kFrontierNearOption,
     .help = "list the sectors known only as a warp's far end that known\n"
             "courses from SECTOR reach, nearest first: hops in columns\n"
             "1-3, the sector in 5-8, the travelled sector whose warp\n"
             "leads there in 10-13",
     .request = Request::question,
     .question = Question::frontierNear,
     .arguments = {"SECTOR"},
     .take = takeSector},
    {.spelling = kPairsNearOption,
     .help = "list the trade pairs, nearest first: hops to the nearer end\n"
             "in columns 1-3, the two sectors in 5-8 and 10-13, the\n"
             "volume in 15-20, the rank in 22-25, then the products each\n"
             "way with their units (\"1:1520,3:400 2:900\")",
     .request = Request::question,
     .question = Question::pairsNear,
     .arguments = {"SECTOR"},
     .take = takeSector},
    {.spelling = kBuysOption,
     .help = "with --ports-near, only the ports that buy product P (1 to\n"
             "3, in the port report's order); with --sells too, ports\n"
             "that do both",
     .number = &CommandLine::buys,
     .narrows = {Question::portsNear},
     .arguments = {"P"},
     .take = takeProduct},
    {.spelling = kSellsOption,
     .help = "with --ports-near, only the ports that sell product P",
     .number = &CommandLine::sells,
     .narrows = {Question::portsNear},
     .arguments = {"P"},
     .take = takeProduct},
    {.spelling = kWithinOption,
     .help = "with --ports-near, --frontier-near or --pairs-near, only\n"
             "what lies at most HOPS warps away (0 to 1000)",
     .number = &CommandLine::within,
     .narrows = {Question::portsNear, Question::frontierNear, Question::pairsNear},
     .arguments = {"HOPS"},
     .take = takeHopCount},
    {.spelling = kHelpOption, .help = "show this help and exit", .request = Request::help},
    {.spelling = kVersionOption, .help = "show the version and exit", .request = Request::version},
};

// How the help writes the option KV on the platform: "-KV", or "/KV" under Windows rules.
std::string kvOptionSpelling(const PathRules& rules);

// The long option of that spelling, or nullptr.
const LongOption* findLongOption(const std::string& spelling);

// A long option with the values it takes, as the help writes it: "--json FILE",
// "--course FROM TO", "--quiet".
std::string optionWithValue(const LongOption& option);

// The form of the command line that asks the question, on one line, as the help shows it:
// orrel "User Name" --course FROM TO [-KV kelvaro_dir] [--quiet].
std::string questionForm(Question question, const PathRules& rules);

// What --help prints after the banner: the usage line, the forms of the command line on the
// platform, then the arguments one by one.
std::string helpText(const PathRules& rules);

// Takes the arguments after the program's name into `line`, left to right; the first error ends
// the run (leaving in `line` what was taken before it, so that the run knows whether --quiet
// came first), and so does --help or --version, met before any error (the other values are then
// partial). The limit on the trader name counts its bytes in the game's code page
// (traderNameFromArgument). With --traders the trader name and the capture file are not needed;
// a question takes the trader name alone, with no capture file and no other output. A failure
// once a question is asked has the question's form as its hint, after the usage line, which
// shows the capture's form alone.
void parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules,
                      CommandLine& line);

}  // namespace orrel
