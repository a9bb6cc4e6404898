// The command line: a trader name, a capture file name and, after the option KV, the game's
// directory, in any order.
#pragma once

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

// How paths are written on a platform. On POSIX only "-" starts an option (a path may begin
// with "/"), the separator is "/", names keep their case and the directory is tested as typed.
// On DOS and Windows "/" starts an option too, the separator written is "\\" but "/" separates
// too, the directory is shown in capitals, a bare drive ("C:", that drive's current folder)
// takes its files' names without a separator, and the directory is tested in the form its
// files are opened with (Windows would pass "kv " and "kv." as "kv", but not "kv \\KVDATA.DAT").
struct PathRules {
  bool slashStartsOption = false;
  char separator = '/';
  bool upperCaseDirectory = false;
  bool slashSeparatesToo = false;
  bool bareDrives = false;
  bool testDirectoryAsOpened = false;

  static PathRules posix() { return {false, '/', false, false, false, false}; }
  static PathRules windows() { return {true, '\\', true, true, true, true}; }
  static PathRules native();
};

// What the command line asks for: a run, or the answer of one of the long options.
enum class Request { run, help, version };

struct CommandLine {
  std::string userName;  // as typed (see traderNameFromArgument for the bytes looked for)
  std::string captureFileName;
  std::string rawDirectory;  // as typed after -KV; empty = the current directory
  Request request = Request::run;
  std::string jsonFileName{};  // as typed after --json; empty = no export
};

// What --help prints after the banner: the usage line, then the arguments one by one.
std::string helpText(const PathRules& rules);

// Takes the arguments after the program's name, left to right; the first error ends the run,
// and so does --help or --version, met before any error (the other values are then partial).
// The limit on the trader name counts its bytes in the game's code page (traderNameFromArgument).
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules);

// Gives the directory its trailing separator where it needs one (and, under Windows rules,
// capitals) and tests that it exists. An empty text stays empty.
std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem);

}  // namespace orrel
