#include "run/command_line.h"

#include <utility>

#include "base/failure.h"
#include "base/text_format.h"
#include "gamedata/trader_name.h"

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

}  // namespace

std::string helpText(const PathRules& rules) {
  std::string text = kUsageLine;
  text +=
      "\r\n"
      "  User Name        the trader whose screens are captured (ASCII letters in any\r\n"
      "                   case, at most ";
  text += std::to_string(kUserNameLimit);
  text +=
      " characters); quote a name with blanks\r\n"
      "  cap_filename     the capture file, created or emptied; never a game file\r\n"
      "  -KV kelvaro_dir  the directory of the game's six data files (KVDATA.DAT and\r\n"
      "                   the rest); without it, the current directory\r\n";
  text += rules.slashStartsOption
              ? "                   (-kv, /KV: any case, \"-\" or \"/\", anywhere on the line)\r\n"
              : "                   (-kv: any case, anywhere on the line)\r\n";
  text +=
      "  --json FILE      also write the capture's facts as JSON to FILE, once the\r\n"
      "                   capture is complete; never a game file or the capture\r\n"
      "  --help           show this help and exit\r\n"
      "  --version        show the version and exit\r\n"
      "\r\n"
      "Exit status: 0 done, 1 failure, 2 command-line or directory error.\r\n";
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !argument.empty() &&
                        (argument[0] == '-' || (rules.slashStartsOption && argument[0] == '/'));
    if (option) {
      if (argument == kHelpOption) {
        line.request = Request::help;
        return line;
      }
      if (argument == kVersionOption) {
        line.request = Request::version;
        return line;
      }
      if (argument == kJsonOption) {
        if (!line.jsonFileName.empty()) {
          failWithUsage("** ERROR ** Only one --json option is allowed.\r\n");
        }
        if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
          failWithUsage("** ERROR ** Missing file for --json option.\r\n");
        }
        line.jsonFileName = arguments[++i];
        continue;
      }
      if (!isOptionKv(argument.substr(1))) {
        failWithUsage("** ERROR ** Unrecognized option.\r\n");
      }
      if (!line.rawDirectory.empty()) {
        failWithUsage("** ERROR ** Redundent arguments.\r\n");
      }
      if (i + 1 == arguments.size()) {
        failWithUsage("** ERROR ** Missing Kelvaro directory for -KV option.\r\n");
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
      if (traderNameFromArgument(argument).stored.size() > kUserNameLimit) {
        failWithUsage(formatText("** ERROR ** The trader name is longer than %d characters.\r\n",
                                 static_cast<int>(kUserNameLimit)));
      }
      line.userName = argument;
    } else if (line.captureFileName.empty()) {
      line.captureFileName = argument;
    } else {
      failWithUsage("** ERROR ** Extra arguments.\r\n");
    }
  }
  if (line.userName.empty() || line.captureFileName.empty()) {
    failWithUsage("** ERROR ** Missing required arguments.\r\n");
  }
  return line;
}

std::string prepareDataDirectory(const std::string& rawDirectory, const PathRules& rules,
                                 FileSystem& fileSystem) {
  if (rawDirectory.empty()) {
    return {};
  }
  std::string directory = rawDirectory;
  const char last = directory.back();
  const bool endsInSeparator = last == rules.separator || (rules.slashSeparatesToo && last == '/');
  const bool bareDrive = rules.bareDrives && directory.size() == 2 && directory[1] == ':' &&
                         ((directory[0] >= 'A' && directory[0] <= 'Z') ||
                          (directory[0] >= 'a' && directory[0] <= 'z'));
  if (!endsInSeparator && !bareDrive) {
    directory += rules.separator;
  }
  if (rules.upperCaseDirectory) {
    for (char& c : directory) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  std::string errorText;
  if (!fileSystem.exists(rules.testDirectoryAsOpened ? directory : rawDirectory, errorText)) {
    failWithUsage("** ERROR ** Unable to find Kelvaro directory.\r\n", errorText);
  }
  return directory;
}

}  // namespace orrel
