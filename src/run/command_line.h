// The command line: a trader name, a capture file name and, after the option KV, the game's
// directory, in any order.
#pragma once

#include <array>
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

// What a map file name ending in none of those endings is told.
inline constexpr const char* kMapEndingFailure =
    "** ERROR ** The map file \"%s\" must end in .svg (the drawing) or in .html or .htm (the "
    "page).\r\n";

// The format the name asks for; nullopt for any other ending.
std::optional<MapFormat> mapFormatFromName(std::string_view fileName);

// What the command line asks for: a run, the list of the game's traders, the answer of one of
// the long options that end the scan, or a question about the trader's known space.
enum class Request { run, help, version, traders, course, portsNear, frontierNear, pairsNear };

struct CommandLine {
  std::string userName;  // as typed (see traderNameFromArgument for the bytes looked for)
  std::string captureFileName;
  std::string rawDirectory;  // as typed after -KV; empty = the current directory
  Request request = Request::run;
  std::string jsonFileName{};  // as typed after --json; empty = no export
  bool quiet = false;          // no banner and no progress lines
  std::string mapFileName{};   // as typed after --map; empty = no map
  std::vector<int> sectors{};  // the sectors a question asks about (1 to 1000), as typed
  MapFormat mapFormat = MapFormat::drawing;  // from mapFileName's ending
  // What narrows a question, as typed: the products (1 to 3) a port must buy and sell, and the
  // most hops away an answer may lie.
  std::optional<int> buys{};
  std::optional<int> sells{};
  std::optional<int> within{};
};

// Whether the request is a question: answered on standard output from the trader's known
// space, with no capture and no other file written.
inline bool isQuestion(Request request) {
  return request == Request::course || request == Request::portsNear ||
         request == Request::frontierNear || request == Request::pairsNear;
}

// A long option: spelled exactly so, in lower case, anywhere on the line. It does one of three
// things: it asks for a request (help and version answer at once and end the scan; traders
// lists the game's traders instead of a run; a question takes the sectors it asks about from
// the arguments after it), it sets a flag, or it takes the next argument, whatever that says,
// as the name of a file (at most once, never empty).
struct LongOption {
  const char* spelling;
  Request request = Request::run;
  bool CommandLine::*flag = nullptr;
  std::string CommandLine::*file = nullptr;
  const char* help = "";          // what --help says of it; lines are separated by "\n"
  const char* sectors = nullptr;  // a question's sectors as the help names them: "FROM TO"
  // A number that narrows a question: where it is kept, how the help names it, what it is and
  // the range it must lie in, and the questions it narrows.
  std::optional<int> CommandLine::*number = nullptr;
  const char* numberName = "";
  const char* numberWhat = "";
  int lowest = 0;
  int highest = 0;
  std::array<Request, 3> narrows{};
};

inline constexpr const char* kHelpOption = "--help";
inline constexpr const char* kVersionOption = "--version";
inline constexpr const char* kJsonOption = "--json";
inline constexpr const char* kMapOption = "--map";
inline constexpr const char* kQuietOption = "--quiet";
inline constexpr const char* kTradersOption = "--traders";
inline constexpr const char* kCourseOption = "--course";
inline constexpr const char* kPortsNearOption = "--ports-near";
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
     .file = &CommandLine::jsonFileName,
     .help = "also write the capture's facts as JSON to FILE, once the\n"
             "capture is complete; never a game file or the capture"},
    {.spelling = kMapOption,
     .file = &CommandLine::mapFileName,
     .help = "also draw the sectors, warps, ports and deployments as a\n"
             "map in FILE: FILE.svg the drawing, FILE.html or .htm an\n"
             "interactive page; never a game file or another output"},
    {.spelling = kQuietOption,
     .flag = &CommandLine::quiet,
     .help = "no banner and no progress lines on standard output (a\n"
             "capture there is alone); failures still on standard error"},
    {.spelling = kTradersOption,
     .request = Request::traders,
     .help = "list the game's traders, one a line, and exit: the player\n"
             "number in columns 1-3, the corporation number in 5-10,\n"
             "the stored name from column 12"},
    {.spelling = kCourseOption,
     .request = Request::course,
     .help = "print the trader's course from FROM to TO over the warps\n"
             "known, as \"1 > 22 > 500 (2 hops)\" (with --quiet only the\n"
             "sectors: \"1 22 500\"); status 1 when none is known",
     .sectors = "FROM TO"},
    {.spelling = kPortsNearOption,
     .request = Request::portsNear,
     .help = "list the reported ports that known courses from SECTOR\n"
             "reach, nearest first: hops in columns 1-3, the sector in\n"
             "5-8, the trade from 10 (B buys, S sells), then the three\n"
             "amounts and the three percentages",
     .sectors = "SECTOR"},
    {.spelling = kFrontierNearOption,
     .request = Request::frontierNear,
     .help = "list the sectors known only as a warp's far end that known\n"
             "courses from SECTOR reach, nearest first: hops in columns\n"
             "1-3, the sector in 5-8, the travelled sector whose warp\n"
             "leads there in 10-13",
     .sectors = "SECTOR"},
    {.spelling = kPairsNearOption,
     .request = Request::pairsNear,
     .help = "list the trade pairs, nearest first: hops to the nearer end\n"
             "in columns 1-3, the two sectors in 5-8 and 10-13, the\n"
             "volume in 15-20, the rank in 22-25, then the products each\n"
             "way with their units (\"1:1520,3:400 2:900\")",
     .sectors = "SECTOR"},
    {.spelling = kBuysOption,
     .help = "with --ports-near, only the ports that buy product P (1 to\n"
             "3, in the port report's order); with --sells too, ports\n"
             "that do both",
     .number = &CommandLine::buys,
     .numberName = "P",
     .numberWhat = "a product",
     .lowest = 1,
     .highest = 3,
     .narrows = {Request::portsNear}},
    {.spelling = kSellsOption,
     .help = "with --ports-near, only the ports that sell product P",
     .number = &CommandLine::sells,
     .numberName = "P",
     .numberWhat = "a product",
     .lowest = 1,
     .highest = 3,
     .narrows = {Request::portsNear}},
    {.spelling = kWithinOption,
     .help = "with --ports-near, --frontier-near or --pairs-near, only\n"
             "what lies at most HOPS warps away (0 to 1000)",
     .number = &CommandLine::within,
     .numberName = "HOPS",
     .numberWhat = "a number of hops",
     .lowest = 0,
     .highest = 1000,
     .narrows = {Request::portsNear, Request::frontierNear, Request::pairsNear}},
    {.spelling = kHelpOption, .request = Request::help, .help = "show this help and exit"},
    {.spelling = kVersionOption, .request = Request::version, .help = "show the version and exit"},
};

// How the help writes the option KV on the platform: "-KV", or "/KV" under Windows rules.
std::string kvOptionSpelling(const PathRules& rules);

// The long option of that spelling, or nullptr.
const LongOption* findLongOption(const std::string& spelling);

// What --help prints after the banner: the usage line, the forms of the command line on the
// platform, then the arguments one by one.
std::string helpText(const PathRules& rules);

// Takes the arguments after the program's name, left to right; the first error ends the run,
// and so does --help or --version, met before any error (the other values are then partial).
// The limit on the trader name counts its bytes in the game's code page (traderNameFromArgument).
// With --traders the trader name and the capture file are not needed; a question takes the
// trader name alone, with no capture file and no other output.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules);
// The same scan into `line`, which keeps what was taken before an error ends it (so that the
// run knows whether --quiet came first).
void scanCommandLine(const std::vector<std::string>& arguments, const PathRules& rules,
                     CommandLine& line);

}  // namespace orrel
