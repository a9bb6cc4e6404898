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

struct CommandLine {
  std::string userName;
  std::string captureFileName;
  std::string rawDirectory;    // as typed after -KV; empty = the current directory
  std::string jsonFileName{};  // as typed after --json; empty = no export
};

// The long option that asks for the typed export beside the capture.
inline constexpr const char* kJsonOption = "--json";

// Takes the arguments after the program's name; the first error ends the run.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules);

// Tests that the directory exists and gives it its trailing separator (and, under Windows
// rules, capitals). An empty text stays empty.
std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem);

}  // namespace orrel
