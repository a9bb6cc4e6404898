// One whole run of ORREL, from the banner to "Done.", over the platform edges it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/command_line.h"

namespace orrel {

void printBanner(Console& console);

// The failure of a write of the run's product (the list of the game's traders, an answer) to
// standard output; the system's reason follows it.
inline constexpr const char* kStandardOutputFailure =
    "** ERROR ** Unable to write to standard output.\r\n";

// The line --version prints after the banner: the program's name and its version.
std::string versionLine();

// The arguments of a run, made once it has begun, so that running out of memory while they are
// made is reported as every failed allocation is.
using ArgumentSource = std::function<std::vector<std::string>()>;

// Runs every phase in its fixed order and returns the exit status. Any failure is reported
// once, on standard error, as its message, the system error line and the usage line; a failed
// allocation anywhere in the run, as the one message for it.
int runOrrel(const ArgumentSource& arguments, Platform& platform,
             const PathRules& rules = PathRules::native());
int runOrrel(const std::vector<std::string>& arguments, Platform& platform,
             const PathRules& rules = PathRules::native());

}  // namespace orrel
