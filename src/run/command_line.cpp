#include "run/command_line.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/failure.h"
#include "base/text_format.h"
#include "gamedata/records.h"
#include "gamedata/trader_name.h"
#include "run/option_hints.h"

namespace orrel {

namespace {

bool isOptionKv(const std::string& rest) {
  return rest.size() == 2 && (rest[0] == 'K' || rest[0] == 'k') &&
         (rest[1] == 'V' || rest[1] == 'v');
}

bool endsTheScan(Request request) {
  return request == Request::help || request == Request::version;
}

// The left column of the help: an argument and its value, padded to where the text begins.
constexpr std::size_t kHelpTextColumn = 19;

std::string helpEntry(const std::string& name, const std::string& text) {
  std::string entry = "  " + name;
  // A name that reaches the text's column has its text begin on the next line.
  if (entry.size() < kHelpTextColumn) {
    entry.append(kHelpTextColumn - entry.size(), ' ');
  } else {
    entry += "\r\n";
    entry.append(kHelpTextColumn, ' ');
  }
  for (const char c : text) {
    if (c == '\n') {
      entry += "\r\n";
      entry.append(kHelpTextColumn, ' ');
    } else {
      entry += c;
    }
  }
  return entry + "\r\n";
}

// One form of the command line: its words, broken before a word that would pass column 79
// and continued under the first argument.
std::string helpForm(const std::vector<std::string>& words) {
  constexpr std::size_t kWidth = 79;
  std::string form = "  " + words.front();
  const std::size_t indent = form.size() + 1;
  std::size_t lineStart = 0;
  for (std::size_t k = 1; k < words.size(); ++k) {
    if (form.size() - lineStart + 1 + words[k].size() > kWidth) {
      form += "\r\n";
      lineStart = form.size();
      form.append(indent - 1, ' ');
    }
    form += ' ' + words[k];
  }
  return form + "\r\n";
}

// A long option with the values it takes: "--json FILE", "--course FROM TO", "--quiet".
std::string optionWithValue(const LongOption& option) {
  std::string text = option.spelling;
  if (option.file != nullptr) {
    text += " FILE";
  }
  if (option.sectors != nullptr) {
    text += ' ';
    text += option.sectors;
  }
  if (option.number != nullptr) {
    text += ' ';
    text += option.numberName;
  }
  return text;
}

bool narrows(const LongOption& option, Request question) {
  return question != Request::run &&
         std::find(option.narrows.begin(), option.narrows.end(), question) != option.narrows.end();
}

// A number that narrows a question: decimal digits only, within the option's range.
std::optional<int> numberArgument(const std::string& text, int lowest, int highest) {
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // Past the highest the value stops growing, so no count of digits can overflow it.
    value = std::min(value * 10 + (c - '0'), highest + 1);
  }
  if (value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

void takeNumber(const std::vector<std::string>& arguments, std::size_t& i, const LongOption& option,
                CommandLine& line) {
  std::optional<int>& kept = line.*(option.number);
  if (kept) {
    failWithUsage(formatText("** ERROR ** Only one %s option is allowed.\r\n", option.spelling));
  }
  if (i + 1 == arguments.size()) {
    failWithUsage(formatText("** ERROR ** %s needs %s, %s from %d to %d.\r\n", option.spelling,
                             option.numberName, option.numberWhat, option.lowest, option.highest));
  }
  const std::string& typed = arguments[++i];
  kept = numberArgument(typed, option.lowest, option.highest);
  if (!kept) {
    failWithUsage(formatText("** ERROR ** \"%s\" after %s is not %s from %d to %d.\r\n",
                             typed.c_str(), option.spelling, option.numberWhat, option.lowest,
                             option.highest));
  }
}

// How many sectors a question's option takes: one for each word of its value names.
std::size_t sectorCount(const LongOption& option) {
  std::size_t count = 0;
  bool inWord = false;
  for (const char* c = option.sectors; c != nullptr && *c != '\0'; ++c) {
    const bool wordCharacter = *c != ' ';
    if (wordCharacter && !inWord) {
      ++count;
    }
    inWord = wordCharacter;
  }
  return count;
}

const char* requestSpelling(Request request) {
  for (const LongOption& option : kLongOptions) {
    if (option.request == request) {
      return option.spelling;
    }
  }
  return "";
}

// A sector as typed after a question's option: decimal digits only, 1 to 1000.
std::optional<int> sectorArgument(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    // Past the last sector the value stops growing, so no count of digits can overflow it.
    value = std::min(value * 10 + (c - '0'), kSectorCount + 1);
  }
  if (value < 1 || value > kSectorCount) {
    return std::nullopt;
  }
  return value;
}

// A question's option and the sectors after it; `i` is left on the last argument taken.
void takeQuestion(const std::vector<std::string>& arguments, std::size_t& i,
                  const LongOption& option, CommandLine& line) {
  if (line.request == option.request) {
    failWithUsage(formatText("** ERROR ** Only one %s option is allowed.\r\n", option.spelling));
  }
  if (line.request != Request::run) {
    failWithUsage(formatText("** ERROR ** %s and %s cannot be used together.\r\n",
                             requestSpelling(line.request), option.spelling));
  }
  line.request = option.request;
  const std::size_t count = sectorCount(option);
  for (std::size_t k = 0; k < count; ++k) {
    if (i + 1 == arguments.size()) {
      failWithUsage(formatText("** ERROR ** %s needs %s, each a sector from 1 to %d.\r\n",
                               option.spelling, option.sectors, kSectorCount));
    }
    const std::string& typed = arguments[++i];
    const std::optional<int> sector = sectorArgument(typed);
    if (!sector) {
      failWithUsage(formatText("** ERROR ** \"%s\" after %s is not a sector from 1 to %d.\r\n",
                               typed.c_str(), option.spelling, kSectorCount));
    }
    line.sectors.push_back(*sector);
  }
}

// A number that narrows a question goes with a question it narrows.
void checkNarrowing(const CommandLine& line) {
  for (const LongOption& option : kLongOptions) {
    if (option.number == nullptr || !(line.*(option.number)) || narrows(option, line.request)) {
      continue;
    }
    if (isQuestion(line.request)) {
      failWithUsage(formatText("** ERROR ** %s and %s cannot be used together.\r\n",
                               requestSpelling(line.request), option.spelling));
    }
    std::vector<std::string> asked;
    for (const Request question : option.narrows) {
      if (question != Request::run) {
        asked.emplace_back(requestSpelling(question));
      }
    }
    std::string questions;
    for (std::size_t k = 0; k < asked.size(); ++k) {
      questions += (k == 0 ? "" : k + 1 == asked.size() ? " or " : ", ") + asked[k];
    }
    failWithUsage(formatText("** ERROR ** %s narrows a question; give it with %s.\r\n",
                             option.spelling, questions.c_str()));
  }
}

// A question answers on the console alone: the trader name is all it takes besides -KV.
void checkQuestion(const CommandLine& line) {
  const char* question = requestSpelling(line.request);
  if (!line.captureFileName.empty()) {
    failWithUsage(
        formatText("** ERROR ** %s writes no capture file; \"%s\" cannot be given with it.\r\n",
                   question, line.captureFileName.c_str()));
  }
  for (const LongOption& option : kLongOptions) {
    if (option.file != nullptr && !(line.*(option.file)).empty()) {
      failWithUsage(formatText("** ERROR ** %s writes no file; %s cannot be given with it.\r\n",
                               question, option.spelling));
    }
  }
}

// How a long option stands in a form of the command line: "[--json FILE]", "[--quiet]".
std::string optionalWord(const LongOption& option) {
  std::string word = "[";
  word += optionWithValue(option);
  word += ']';
  return word;
}

}  // namespace

std::string kvOptionSpelling(const PathRules& rules) {
  return rules.slashStartsOption ? "/KV" : "-KV";
}

std::optional<MapFormat> mapFormatFromName(std::string_view fileName) {
  const auto endsWith = [fileName](std::string_view ending) {
    if (fileName.size() < ending.size()) {
      return false;
    }
    const std::string_view tail = fileName.substr(fileName.size() - ending.size());
    for (std::size_t k = 0; k < ending.size(); ++k) {
      const char c = tail[k];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ending[k]) {
        return false;
      }
    }
    return true;
  };
  if (endsWith(".svg")) {
    return MapFormat::drawing;
  }
  if (endsWith(".html") || endsWith(".htm")) {
    return MapFormat::page;
  }
  return std::nullopt;
}

const LongOption* findLongOption(const std::string& spelling) {
  for (const LongOption& option : kLongOptions) {
    if (spelling == option.spelling) {
      return &option;
    }
  }
  return nullptr;
}

std::string helpText(const PathRules& rules) {
  std::string kv = "[";
  kv += kvOptionSpelling(rules);
  kv += " kelvaro_dir]";
  std::vector<std::string> runForm{rules.programName, "\"User Name\"", "cap_filename", kv};
  std::vector<std::string> tradersForm{rules.programName, kTradersOption, kv};
  std::vector<std::string> answerForm{rules.programName};
  std::vector<std::vector<std::string>> questionForms;
  for (const LongOption& option : kLongOptions) {
    if (option.sectors != nullptr) {
      std::vector<std::string> form{rules.programName, "\"User Name\"", optionWithValue(option)};
      for (const LongOption& narrowing : kLongOptions) {
        if (narrows(narrowing, option.request)) {
          form.push_back(optionalWord(narrowing));
        }
      }
      form.push_back(kv);
      questionForms.push_back(form);
    }
  }
  for (const LongOption& option : kLongOptions) {
    if (option.file != nullptr || option.flag != nullptr) {
      runForm.push_back(optionalWord(option));
    }
    if (option.flag != nullptr) {
      tradersForm.push_back(optionalWord(option));
      for (std::vector<std::string>& form : questionForms) {
        form.push_back(optionalWord(option));
      }
    }
    if (endsTheScan(option.request)) {
      if (answerForm.size() > 1) {
        answerForm.emplace_back("|");
      }
      answerForm.emplace_back(option.spelling);
      if (option.request == Request::help && rules.slashStartsOption) {
        answerForm.insert(answerForm.end(), {"|", kWindowsHelpOption});
      }
    }
  }
  std::string text = kUsageLine;
  text += "\r\n";
  text += helpForm(runForm);
  text += helpForm(tradersForm);
  for (const std::vector<std::string>& form : questionForms) {
    text += helpForm(form);
  }
  text += helpForm(answerForm);
  text += "\r\n";
  std::string userName =
      "the trader whose screens are captured, as the game stores\n"
      "the name (any letters; A-Z match in either case), at most\n";
  userName += std::to_string(kUserNameLimit);
  userName += " characters; quote a name with blanks";
  text += helpEntry("User Name", userName);
  text += helpEntry("cap_filename", "the capture file, created or emptied; never a game file");
  text += helpEntry(
      "-KV kelvaro_dir",
      std::string("the directory of the game's six data files (KVDATA.DAT and\n"
                  "the rest); without it, the current directory\n") +
          (rules.slashStartsOption ? "(-kv, /KV: any case, \"-\" or \"/\", anywhere on the line)"
                                   : "(-kv: any case, anywhere on the line)"));
  for (const LongOption& option : kLongOptions) {
    std::string name = optionWithValue(option);
    if (option.request == Request::help && rules.slashStartsOption) {
      name += std::string(", ") + kWindowsHelpOption;
    }
    text += helpEntry(name, option.help);
  }
  text +=
      "\r\n"
      "Exit status: 0 done, 1 failure, 2 command-line or directory error.\r\n";
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules) {
  CommandLine line;
  scanCommandLine(arguments, rules, line);
  return line;
}

void scanCommandLine(const std::vector<std::string>& arguments, const PathRules& rules,
                     CommandLine& line) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !argument.empty() &&
                        (argument[0] == '-' || (rules.slashStartsOption && argument[0] == '/'));
    if (option) {
      if (rules.slashStartsOption && argument == kWindowsHelpOption) {
        line.request = Request::help;
        return;
      }
      if (const LongOption* longOption = findLongOption(argument)) {
        if (longOption->file != nullptr) {
          std::string& file = line.*(longOption->file);
          if (!file.empty()) {
            failWithUsage(
                formatText("** ERROR ** Only one %s option is allowed.\r\n", argument.c_str()), {},
                argument + " names one file; the first was \"" + file + "\".");
          }
          if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
            failWithUsage(
                formatText("** ERROR ** Missing file for %s option.\r\n", argument.c_str()), {},
                argument + " takes the file as the next argument.");
          }
          file = arguments[++i];
          if (longOption->file == &CommandLine::mapFileName) {
            const std::optional<MapFormat> format = mapFormatFromName(file);
            if (!format) {
              failWithUsage(formatText(kMapEndingFailure, file.c_str()));
            }
            line.mapFormat = *format;
          }
        } else if (longOption->flag != nullptr) {
          line.*(longOption->flag) = true;
        } else if (longOption->sectors != nullptr) {
          takeQuestion(arguments, i, *longOption, line);
        } else if (longOption->number != nullptr) {
          takeNumber(arguments, i, *longOption, line);
        } else if (isQuestion(line.request) && !endsTheScan(longOption->request)) {
          failWithUsage(formatText("** ERROR ** %s and %s cannot be used together.\r\n",
                                   requestSpelling(line.request), longOption->spelling));
        } else {
          line.request = longOption->request;
          if (endsTheScan(longOption->request)) {
            return;
          }
        }
        continue;
      }
      if (!isOptionKv(argument.substr(1))) {
        failWithUsage("** ERROR ** Unrecognized option.\r\n", {},
                      unrecognizedOptionHint(argument, rules));
      }
      if (!line.rawDirectory.empty()) {
        failWithUsage(
            "** ERROR ** Redundent arguments.\r\n", {},
            argument + " names one directory; the first was \"" + line.rawDirectory + "\".");
      }
      if (i + 1 == arguments.size()) {
        failWithUsage("** ERROR ** Missing Kelvaro directory for -KV option.\r\n", {},
                      argument + " takes the game's directory as the next argument.");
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
      const std::size_t nameLength = traderNameFromArgument(argument).stored.size();
      if (nameLength > kUserNameLimit) {
        failWithUsage(
            formatText("** ERROR ** The trader name is longer than %d characters.\r\n",
                       static_cast<int>(kUserNameLimit)),
            {}, formatText("The name given holds %d characters.", static_cast<int>(nameLength)));
      }
      line.userName = argument;
    } else if (line.captureFileName.empty()) {
      line.captureFileName = argument;
    } else {
      // Most often a name with a blank typed without its quotes.
      const bool nameSplit = line.userName.find(' ') == std::string::npos;
      failWithUsage("** ERROR ** Extra arguments.\r\n", {},
                    "\"" + argument + "\" is a third argument; " +
                        (nameSplit ? "quote a name with blanks (\"" + line.userName + " " +
                                         line.captureFileName + "\"?)."
                                   : "the line takes a trader name and a capture file."));
    }
  }
  if (isQuestion(line.request)) {
    checkQuestion(line);
  }
  checkNarrowing(line);
  const bool needsCapture = line.request == Request::run;
  const bool needsName = needsCapture || isQuestion(line.request);
  if ((needsName && line.userName.empty()) || (needsCapture && line.captureFileName.empty())) {
    failWithUsage("** ERROR ** Missing required arguments.\r\n", {},
                  !line.userName.empty()
                      ? "The capture file is missing after the name \"" + line.userName + "\"."
                  : needsCapture ? "Give the trader's name and the capture file."
                                 : "Give the trader's name.");
  }
}

}  // namespace orrel
