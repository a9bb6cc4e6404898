// The command line: a trader name, a capture file name and, after the option KV, the game's
// directory, in any order.
#pragma once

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
enum class Request { run, help, version, traders, course, portsNear };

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
};

// Whether the request is a question: answered on standard output from the trader's known
// space, with no capture and no other file written.
inline bool isQuestion(Request request) {
  return request == Request::course || request == Request::portsNear;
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
};

inline constexpr const char* kHelpOption = "--help";
inline constexpr const char* kVersionOption = "--version";
inline constexpr const char* kJsonOption = "--json";
inline constexpr const char* kMapOption = "--map";
inline constexpr const char* kQuietOption = "--quiet";
inline constexpr const char* kTradersOption = "--traders";
inline constexpr const char* kCourseOption = "--course";
inline constexpr const char* kPortsNearOption = "--ports-near";
inline constexpr const char* kChangesOption = "--changes";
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
