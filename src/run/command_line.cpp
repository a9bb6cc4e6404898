#include "run/command_line.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "base/failure.h"
#include "base/text_format.h"
#include "gamedata/records.h"
#include "gamedata/trader_name.h"
#include "report/near_sectors.h"
#include "run/option_hints.h"

namespace orrel {

namespace {

// Takes the argument without its leading mark, so the caller decides whether "-" or "/" was
// allowed.
bool isOptionKv(const std::string& rest) {
  return rest.size() == 2 && (rest[0] == 'K' || rest[0] == 'k') &&
         (rest[1] == 'V' || rest[1] == 'v');
}

// Every entry of the option table is whole: it takes arguments exactly when it has the check that
// takes them, one file when it names an output, and it names a question exactly when it asks
// for one.
constexpr bool wholeEntries() {
  for (const LongOption& option : kLongOptions) {
    if ((argumentCount(option) > 0) != (option.take != nullptr) ||
        (option.file != nullptr && argumentCount(option) != 1) ||
        ((option.number != nullptr) != (option.narrows[0] != Question::none)) ||
        (option.number != nullptr && argumentCount(option) != 1) ||
        ((option.request == Request::question) != (option.question != Question::none))) {
      return false;
    }
  }
  return true;
}
static_assert(wholeEntries(), "an entry of kLongOptions lacks its check, its file or its question");

// These requests win over whatever follows them on the line, and over the checks made at its end.
bool endsTheScan(Request request) {
  return request == Request::help || request == Request::version;
}

// The left column of the help: an argument and its value, padded to where the text begins.
constexpr std::size_t kHelpTextColumn = 19;

std::string helpEntry(const std::string& name, const std::string& text) {
  std::string entry = "  " + name;
  // A name that reaches the text's column has its text begin on the next line.
  if (entry.size() < kHelpTextColumn) {
    // "  User Name" is 11 characters long, so 8 blanks bring the text to its column.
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
  // The list needs at least one word, the program's name, whose length sets the indent of the
  // continued lines.
  constexpr std::size_t kWidth = 79;
  std::string form = "  " + words.front();
  const std::size_t indent = form.size() + 1;
  std::size_t lineStart = 0;
  for (std::size_t k = 1; k < words.size(); ++k) {
    // The extra 1 is the blank before the word. With 70 columns used, a word of 8 characters ends
    // at column 79 and stays; one of 9 moves to the next line.
    if (form.size() - lineStart + 1 + words[k].size() > kWidth) {
      form += "\r\n";
      lineStart = form.size();
      // One blank short of the indent, because the word appended next brings its own.
      form.append(indent - 1, ' ');
    }
    form += ' ' + words[k];
  }
  return form + "\r\n";
}

// The names of the option's arguments, separated by blanks: "FILE", "FROM TO".
std::string argumentNames(const LongOption& option) {
  std::string names;
  for (std::size_t k = 0; k < argumentCount(option); ++k) {
    names += k == 0 ? "" : " ";
    names += option.arguments[k];
  }
  return names;
}

// The spelling of the option that asked for the line's request (and question).
const char* askedSpelling(const CommandLine& line) {
  if (line.question == Question::changes) {
    return kChangesOption;
  }
  for (const LongOption& option : kLongOptions) {
    if (option.request == line.request && option.question == line.question) {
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
  // Refuses both 0 and a value held at 1001. Leading zeros do no harm: "0012" is 12.
  if (value < 1 || value > kSectorCount) {
    return std::nullopt;
  }
  return value;
}

// Whether the option narrows the question.
bool narrows(const LongOption& option, Question question) {
  return question != Question::none &&
         std::find(option.narrows.begin(), option.narrows.end(), question) != option.narrows.end();
}

// The spelling of the option that asks for the question.
const char* questionSpelling(Question question) {
  for (const LongOption& option : kLongOptions) {
    if (option.question == question) {
      return option.spelling;
    }
  }
  return "";
}

// A number in decimal digits, from `lowest` to `highest`, kept in option.number; `what` names it
// in the messages ("a product").
void takeNumber(const LongOption& option, const std::string* argument, CommandLine& line,
                const char* what, int lowest, int highest) {
  if (argument == nullptr) {
    failWithUsage(formatText(kMissingNumberFailure, option.spelling, argumentNames(option).c_str(),
                             what, lowest, highest));
  }
  std::optional<int> value;
  if (!argument->empty() && std::all_of(argument->begin(), argument->end(),
                                        [](char c) { return c >= '0' && c <= '9'; })) {
    int number = 0;
    for (const char c : *argument) {
      // Past the highest the number stops growing, so no count of digits can overflow it.
      number = std::min(number * 10 + (c - '0'), highest + 1);
    }
    if (number >= lowest && number <= highest) {
      value = number;
    }
  }
  if (!value) {
    failWithUsage(formatText(kNotANumberFailure, withControlsAsQuestionMarks(*argument).c_str(),
                             option.spelling, what, lowest, highest));
  }
  line.*(option.number) = value;
}

// A number that narrows a question goes with a question it narrows.
void checkNarrowing(const CommandLine& line) {
  for (const LongOption& option : kLongOptions) {
    if (option.number == nullptr || !(line.*(option.number)) || narrows(option, line.question)) {
      continue;
    }
    if (line.request == Request::question) {
      failWithUsage(formatText(kOptionConflictFailure, askedSpelling(line), option.spelling));
    }
    std::vector<const char*> asked;
    for (const Question question : option.narrows) {
      if (question != Question::none) {
        asked.push_back(questionSpelling(question));
      }
    }
    std::string questions;
    for (std::size_t k = 0; k < asked.size(); ++k) {
      questions += k == 0 ? "" : k + 1 == asked.size() ? " or " : ", ";
      questions += asked[k];
    }
    failWithUsage(formatText(kNarrowingWithoutQuestionFailure, option.spelling, questions.c_str()));
  }
}

// A long option met in the scan: the request it asks for, the flag it sets, and the arguments
// after it, each through its check; `i` is left on the last argument taken. Returns whether the
// option ends the scan.
bool takeLongOption(const std::vector<std::string>& arguments, std::size_t& i,
                    const LongOption& option, bool& given, CommandLine& line) {
  if (endsTheScan(option.request)) {
    line.request = option.request;
    return true;
  }
  if (argumentCount(option) > 0) {
    if (given) {
      const std::string spelling = option.spelling;
      failWithUsage(formatText(kRepeatedOptionFailure, option.spelling), {},
                    option.file == nullptr ? std::string()
                                           : spelling + " names one file; the first was \"" +
                                                 line.*(option.file) + "\".");
    }
    given = true;
  }
  if (option.request != Request::run) {
    if (line.request != Request::run &&
        (line.request != option.request || line.question != option.question)) {
      failWithUsage(formatText(kOptionConflictFailure, askedSpelling(line), option.spelling));
    }
    line.request = option.request;
    line.question = option.question;
  }
  if (option.flag != nullptr) {
    line.*(option.flag) = true;
  }
  for (std::size_t k = 0; k < argumentCount(option); ++k) {
    option.take(option, i + 1 < arguments.size() ? &arguments[++i] : nullptr, line);
  }
  return false;
}

// A question answers on the console alone: the trader name is all it takes besides -KV.
void checkQuestion(const CommandLine& line) {
  const char* question = askedSpelling(line);
  if (!line.captureFileName.empty()) {
    failWithUsage(formatText(kQuestionWithCaptureFailure, question,
                             withControlsAsQuestionMarks(line.captureFileName).c_str()));
  }
  for (const LongOption& option : kLongOptions) {
    if (option.file != nullptr && !(line.*(option.file)).empty()) {
      failWithUsage(formatText(kQuestionWithOutputFailure, question, option.spelling));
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

// The option KV and the directory after it; `i` is left on the directory.
void takeDirectory(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line) {
  const std::string& option = arguments[i];
  if (!line.rawDirectory.empty()) {
    failWithUsage("** ERROR ** Redundent arguments.\r\n", {},
                  option + " names one directory; the first was \"" + line.rawDirectory + "\".");
  }
  if (i + 1 == arguments.size()) {
    failWithUsage("** ERROR ** Missing Kelvaro directory for -KV option.\r\n", {},
                  option + " takes the game's directory as the next argument.");
  }
  line.rawDirectory = arguments[++i];
}

// An argument that is no option: the trader name, then the capture file. An empty one fills
// nothing and leaves its slot for the next one; once both slots are filled it is one argument
// too many, like any other.
void takePositional(const std::string& argument, CommandLine& line) {
  const bool slotsFilled = !line.userName.empty() && !line.captureFileName.empty();
  if (argument.empty() && !slotsFilled) {
    return;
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
    failWithUsage(kExtraArgumentsFailure, {},
                  "\"" + argument + "\" is a third argument; " +
                      (nameSplit ? "quote a name with blanks (\"" + line.userName + " " +
                                       line.captureFileName + "\"?)."
                                 : "the line takes a trader name and a capture file."));
  }
}

// Once every argument is taken: what the request needs is there, and nothing it refuses.
void checkComplete(const CommandLine& line) {
  if (line.request == Request::question) {
    checkQuestion(line);
  }
  checkNarrowing(line);
  const bool needsCapture = line.request == Request::run;
  const bool needsName = needsCapture || line.request == Request::question;
  if ((needsName && line.userName.empty()) || (needsCapture && line.captureFileName.empty())) {
    failWithUsage(kMissingArgumentsFailure, {},
                  !line.userName.empty()
                      ? "The capture file is missing after the name \"" + line.userName + "\"."
                  : needsCapture ? "Give the trader's name and the capture file."
                                 : "Give the trader's name.");
  }
}

}  // namespace

// The one spelling that the help shows; where a slash starts an option, the scan takes the dash as
// well.
std::string kvOptionSpelling(const PathRules& rules) {
  return rules.slashStartsOption ? "/KV" : "-KV";
}

void takeOutputFile(const LongOption& option, const std::string* argument, CommandLine& line) {
  if (argument == nullptr || argument->empty()) {
    const std::string spelling = option.spelling;
    failWithUsage(formatText(kMissingFileFailure, option.spelling), {},
                  spelling + " takes the file as the next argument.");
  }
  line.*(option.file) = *argument;
}

void takeMapFile(const LongOption& option, const std::string* argument, CommandLine& line) {
  takeOutputFile(option, argument, line);
  const std::optional<MapFormat> format = mapFormatFromName(*argument);
  if (!format) {
    failWithUsage(formatText(kMapEndingFailure, withControlsAsQuestionMarks(*argument).c_str()));
  }
  line.mapFormat = *format;
}

void takeEarlierExport(const LongOption& option, const std::string* argument, CommandLine& line) {
  if (argument == nullptr || argument->empty()) {
    const std::string spelling = option.spelling;
    failWithUsage(formatText(kMissingFileFailure, option.spelling), {},
                  spelling + " takes the earlier export as the next argument.");
  }
  line.changesFileName = *argument;
}

void takeProduct(const LongOption& option, const std::string* argument, CommandLine& line) {
  takeNumber(option, argument, line, "a product", 1, PortRecord::productCount);
}

void takeHopCount(const LongOption& option, const std::string* argument, CommandLine& line) {
  takeNumber(option, argument, line, "a number of hops", 0, kMostHops);
}

void takeSector(const LongOption& option, const std::string* argument, CommandLine& line) {
  if (argument == nullptr) {
    failWithUsage(
        formatText(argumentCount(option) == 1 ? kMissingSectorFailure : kMissingSectorsFailure,
                   option.spelling, argumentNames(option).c_str(), kSectorCount));
  }
  const std::optional<int> sector = sectorArgument(*argument);
  if (!sector) {
    failWithUsage(formatText(kNotASectorFailure, withControlsAsQuestionMarks(*argument).c_str(),
                             option.spelling, kSectorCount));
  }
  line.sectors.push_back(*sector);
}

std::optional<MapFormat> mapFormatFromName(std::string_view fileName) {
  // Lowers the letters A to Z of the file name only, so the endings passed in must be in lower
  // case. "Plan.SVG" matches ".svg".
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

std::string optionWithValue(const LongOption& option) {
  std::string text = option.spelling;
  if (argumentCount(option) > 0) {
    text += ' ' + argumentNames(option);
  }
  return text;
}

// The spelling must match exactly, case included, unlike -KV. A null result lets the scan go on to
// try the argument as -KV.
const LongOption* findLongOption(const std::string& spelling) {
  for (const LongOption& option : kLongOptions) {
    if (spelling == option.spelling) {
      return &option;
    }
  }
  return nullptr;
}

namespace {

std::string kvWord(const PathRules& rules) {
  std::string kv = "[";
  kv += kvOptionSpelling(rules);
  kv += " kelvaro_dir]";
  return kv;
}

// The words of the form that asks the question: the program, the name, the question with its
// sectors, what narrows it, the directory and the flags.
std::vector<std::string> questionFormWords(const LongOption& question, const PathRules& rules) {
  std::vector<std::string> form{rules.programName, "\"User Name\"", optionWithValue(question)};
  for (const LongOption& narrowing : kLongOptions) {
    if (narrows(narrowing, question.question)) {
      form.push_back(optionalWord(narrowing));
    }
  }
  form.push_back(kvWord(rules));
  for (const LongOption& option : kLongOptions) {
    if (option.flag != nullptr) {
      form.push_back(optionalWord(option));
    }
  }
  return form;
}

// The forms of the command line on the platform, one after another, each a line or more.
std::string helpForms(const PathRules& rules) {
  const std::string kv = kvWord(rules);
  std::vector<std::string> runForm{rules.programName, "\"User Name\"", "cap_filename", kv};
  std::vector<std::string> tradersForm{rules.programName, kTradersOption, kv};
  std::vector<std::string> answerForm{rules.programName};
  for (const LongOption& option : kLongOptions) {
    if (option.file != nullptr || option.flag != nullptr || option.take == takeEarlierExport) {
      runForm.push_back(optionalWord(option));
    }
    if (option.flag != nullptr) {
      tradersForm.push_back(optionalWord(option));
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
  std::string text = helpForm(runForm);
  text += helpForm(tradersForm);
  for (const LongOption& option : kLongOptions) {
    if (option.request == Request::question) {
      text += helpForm(questionFormWords(option, rules));
    }
  }
  // --changes, a question too when the line names no capture file.
  for (const LongOption& option : kLongOptions) {
    if (option.take == takeEarlierExport) {
      text += helpForm(questionFormWords(option, rules));
    }
  }
  text += helpForm(answerForm);
  return text;
}

}  // namespace

std::string questionForm(Question question, const PathRules& rules) {
  for (const LongOption& option : kLongOptions) {
    if ((option.request == Request::question && option.question == question) ||
        (question == Question::changes && option.take == takeEarlierExport)) {
      std::string form;
      for (const std::string& word : questionFormWords(option, rules)) {
        form += form.empty() ? "" : " ";
        form += word;
      }
      return form;
    }
  }
  return "";
}

std::string helpText(const PathRules& rules) {
  std::string text = kUsageLine;
  text += "\r\n";
  text += helpForms(rules);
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

namespace {

void scanArguments(const std::vector<std::string>& arguments, const PathRules& rules,
                   CommandLine& line) {
  std::array<bool, std::size(kLongOptions)> given{};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option = !argument.empty() &&
                        (argument[0] == '-' || (rules.slashStartsOption && argument[0] == '/'));
    if (!option) {
      takePositional(argument, line);
      continue;
    }
    if (rules.slashStartsOption && argument == kWindowsHelpOption) {
      line.request = Request::help;
      return;
    }
    if (const LongOption* longOption = findLongOption(argument)) {
      if (takeLongOption(arguments, i, *longOption,
                         given[static_cast<std::size_t>(longOption - kLongOptions)], line)) {
        return;
      }
      continue;
    }
    if (!isOptionKv(argument.substr(1))) {
      failWithUsage(kUnrecognizedOptionFailure, {}, unrecognizedOptionHint(argument, rules));
    }
    takeDirectory(arguments, i, line);
  }
  // --changes beside a run compares as it writes; with no capture file it is a question of its
  // own, and with another question one too many.
  if (!line.changesFileName.empty()) {
    if (line.request == Request::question) {
      failWithUsage(formatText(kOptionConflictFailure, askedSpelling(line), kChangesOption));
    }
    if (line.request == Request::run && line.captureFileName.empty()) {
      line.request = Request::question;
      line.question = Question::changes;
    }
  }
  checkComplete(line);
}

}  // namespace

void parseCommandLine(const std::vector<std::string>& arguments, const PathRules& rules,
                      CommandLine& line) {
  try {
    scanArguments(arguments, rules, line);
  } catch (const RunFailure& failure) {
    // The usage line shows the capture's form alone; a question's own form is the help.
    if (line.request == Request::question && failure.report().showUsage) {
      failWithHint(failure, std::string(askedSpelling(line)) +
                                " is asked as: " + questionForm(line.question, rules) + ".");
    }
    throw;
  }
}

}  // namespace orrel
