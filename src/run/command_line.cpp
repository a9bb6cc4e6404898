#include "run/command_line.h"

#include "base/failure.h"

namespace orrel {

PathRules PathRules::native() {
#ifdef _WIN32
  return windows();
#else
  return posix();
#endif
}

namespace {

bool isOptionKv(const std::string& rest) {
  return rest.size() == 2 && (rest[0] == 'K' || rest[0] == 'k') &&
         (rest[1] == 'V' || rest[1] == 'v');
}

[[noreturn]] void usageError(const char* message) { failWithUsage(message); }

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Long options, met in the same left-to-right scan as -KV.
    if (argument == kJsonOption) {
      if (!line.jsonFileName.empty()) {
        usageError("** ERROR ** Only one --json option is allowed.\r\n");
      }
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        usageError("** ERROR ** Missing file for --json option.\r\n");
      }
      line.jsonFileName = arguments[++i];
      continue;
    }
    const bool option = !argument.empty() &&
                        (argument[0] == '-' || (rules.slashStartsOption && argument[0] == '/'));
    if (option) {
      if (!isOptionKv(argument.substr(1))) {
        usageError("** ERROR ** Unrecognized option.\r\n");
      }
      if (!line.rawDirectory.empty()) {
        usageError("** ERROR ** Redundent arguments.\r\n");
      }
      if (i + 1 == arguments.size()) {
        usageError("** ERROR ** Missing Kelvaro directory for -KV option.\r\n");
      }
      line.rawDirectory = arguments[++i];
      continue;
    }
    // An empty argument fills nothing and leaves its slot for the next one; once both slots
    // are filled it is one argument too many, like any other.
    const bool slotsFilled = !line.userName.empty() && !line.captureFileName.empty();
    if (argument.empty() && !slotsFilled) {
      continue;
    }
    if (line.userName.empty()) {
      if (argument.size() > kUserNameLimit) {
        usageError("** ERROR ** The trader name is longer than 49 characters.\r\n");
      }
      line.userName = argument;
    } else if (line.captureFileName.empty()) {
      line.captureFileName = argument;
    } else {
      usageError("** ERROR ** Extra arguments.\r\n");
    }
  }
  if (line.userName.empty() || line.captureFileName.empty()) {
    usageError("** ERROR ** Missing required arguments.\r\n");
  }
  return line;
}

std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem) {
  if (rawDirectory.empty()) {
    return {};
  }
  std::string errorText;
  if (!fileSystem.exists(rawDirectory, errorText)) {
    failWithUsage("** ERROR ** Unable to find Kelvaro directory.\r\n", errorText);
  }
  std::string directory = rawDirectory;
  if (directory.back() != rules.separator) {
    directory += rules.separator;
  }
  if (rules.upperCaseDirectory) {
    for (char& c : directory) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  return directory;
}

}  // namespace orrel
