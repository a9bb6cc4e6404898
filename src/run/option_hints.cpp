/*
 * Turns an argument that named no option into one sentence of help. unrecognizedOptionHint tries
 * the explanations in turn, from the most exact to the vaguest: a lone dash or slash, a value
 * joined to its option, a path written with slashes, then a similar spelling. The first that fits
 * returns, so their order decides the text. Similar spellings come from nearestOption, which
 * compares names stripped of their leading dashes or slashes.
 */
#include "run/option_hints.h"

#include <cstddef>
#include <vector>

#include "base/edit_distance.h"
#include "base/text_format.h"

namespace orrel {

namespace {

bool startsOption(char c, const PathRules& rules) {
  return c == '-' || (rules.slashStartsOption && c == '/');
}

// The name of an option without the dashes or the slash before it.
std::string optionName(const std::string& spelling, const PathRules& rules) {
  std::size_t start = 0;
  while (start < spelling.size() && startsOption(spelling[start], rules)) {
    ++start;
  }
  return spelling.substr(start);
}

bool beginsIgnoringAsciiCase(const std::string& text, const std::string& start) {
  return start.size() <= text.size() &&
         editDistanceIgnoringAsciiCase(text.substr(0, start.size()), start) == 0;
}

bool isKvIgnoringCase(const std::string& text) {
  return text.size() == 2 && editDistanceIgnoringAsciiCase(text, "KV") == 0;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string nearestOption(const std::string& argument, const PathRules& rules) {
  const std::string typed = optionName(argument, rules);
  // Without this, "-" or "--" would count as the beginning of every name and match the first
  // option.
  if (typed.empty()) {
    return {};
  }
  std::vector<std::string> candidates;
  for (const LongOption& option : kLongOptions) {
    candidates.emplace_back(option.spelling);
  }
  // KV is not in the table, so it is added last and loses ties; "--kv" gives "-KV".
  candidates.push_back(std::string(1, argument[0]) + "KV");
  std::string nearest;
  std::size_t best = 0;
  for (const std::string& candidate : candidates) {
    const std::string name = optionName(candidate, rules);
    // A typed beginning counts as distance 0, so "ver" finds "version" though four letters are
    // missing.
    const std::size_t distance =
        beginsIgnoringAsciiCase(name, typed) ? 0 : editDistanceIgnoringAsciiCase(typed, name);
    // For KV one edit already fails, as 1 * 2 is not below 2: "-kx" finds nothing, while "-k"
    // passes as a beginning.
    const bool nearEnough = distance <= 2 && distance * 2 < name.size();
    if (nearEnough && (nearest.empty() || distance < best)) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

std::string unrecognizedOptionHint(const std::string& argument, const PathRules& rules) {
  // Formatted whole, so that the sentence stays one piece of text in the program.
  const std::string notAnOption = formatText("\"%s\" is not an option", argument.c_str());
  if (argument.size() == 1) {
    return notAnOption + (rules.slashStartsOption
                              ? "."
                              : "; for the capture on standard output, name /dev/stdout.");
  }
  // A value joined to its option, as other programs take it: "--json=FILE", "/KV:DIR".
  const std::size_t joint = argument.find_first_of("=:");
  // The cut is at the first of either sign, so "-kv=C:\games" keeps its colon in the value.
  if (joint != std::string::npos) {
    const std::string head = argument.substr(0, joint);
    const std::string value = argument.substr(joint + 1);
    const LongOption* option = findLongOption(head);
    if (option != nullptr && option->file != nullptr) {
      return notAnOption + "; write " + head + " " + (value.empty() ? "FILE" : value) +
             ", the file as the next argument.";
    }
    // Sectors and numbers follow as arguments of their own, as many as the option takes.
    if (option != nullptr && argumentCount(*option) > 0) {
      return notAnOption + "; write " + optionWithValue(*option) + ".";
    }
    if (option != nullptr) {
      return notAnOption + "; " + head + " takes no value.";
    }
    // Dropping one character needs a head that is not empty, which holds while the argument begins
    // with a dash or slash.
    if (isKvIgnoringCase(head.substr(1))) {
      return notAnOption + "; write " + head + " " + (value.empty() ? "kelvaro_dir" : value) +
             ", the directory as the next argument.";
    }
  }
  // A Windows path written with "/": every argument that begins with "/" is an option there.
  if (rules.slashStartsOption && argument[0] == '/' &&
      argument.find_first_of("/\\", 1) != std::string::npos) {
    // The search above starts after the first slash, so "/quiet" goes on to the spelling test
    // while "/games/kv" becomes "\games\kv".
    std::string path = argument;
    for (char& c : path) {
      c = c == '/' ? '\\' : c;
    }
    return quoted(argument) + " is taken for an option, as is every argument beginning with " +
           "\"/\"; write the path with \"\\\": " + path + ".";
  }
  const std::string nearest = nearestOption(argument, rules);
  if (!nearest.empty()) {
    return notAnOption + "; did you mean " + nearest + "?";
  }
  return notAnOption + ".";
}

}  // namespace orrel
