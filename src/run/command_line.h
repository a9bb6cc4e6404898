// The command line: a trader name, a capture file name and, after the option KV, the game's
// directory, in any order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace orrel {

inline constexpr std::size_t kUserNameLimit = 49;

inline constexpr const char* kUsageLine =
    "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n";

// The two long options that answer at once and end the run: spelled exactly so, in lower case.
inline constexpr const char* kHelpOption = "--help";
inline constexpr const char* kVersionOption = "--version";
// The long option that asks for the typed export beside the capture; it takes the next argument.
inline constexpr const char* kJsonOption = "--json";
// The long option that asks for the SVG map beside the capture; it takes the next argument.
inline constexpr const char* kMapOption = "--map";

// How paths are written on a platform. On POSIX only "-" starts an option (a path may begin
// with "/"), the separator is "/" and names keep their case; on DOS and Windows "/" starts an
// option too, the separator is "\" and the directory is shown in capitals.
struct PathRules {
  bool slashStartsOption = false;
  char separator = '/';
  bool upperCaseDirectory = false;

  static PathRules posix() { return {false, '/', false}; }
  static PathRules windows() { return {true, '\\', true}; }
  static PathRules native();
};

// What the command line asks for: a run, or the answer of one of the long options.
enum class Request { run, help, version };

struct CommandLine {
  std::string userName;
  std::string captureFileName;
  std::string rawDirectory;  // as typed after -KV; empty = the current directory
  Request request = Request::run;
  std::string jsonFileName{};  // as typed after --json; empty = no export
  std::string mapFileName{};   // as typed after --map; empty = no map
};

// What --help prints after the banner: the usage line, then the arguments one by one.
std::string helpText(const PathRules& rules);

// The bytes of the trader name in the game's files, from the argument that names the trader.
using TraderNameBytes = std::function<std::string(const std::string&)>;

// Takes the arguments after the program's name, left to right; the first error ends the run,
// and so does --help or --version, met before any error (the other values are then partial).
// The argument taken as the trader name goes through traderNameBytes (when given) before its
// length counts.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules,
                             const TraderNameBytes& traderNameBytes = {});

// Tests that the directory exists and gives it its trailing separator (and, under Windows
// rules, capitals). An empty text stays empty.
std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem);

}  // namespace orrel
