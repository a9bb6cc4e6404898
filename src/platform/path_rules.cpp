/*
 * Splits paths and compares names by rules handed in as data, so the splitting for either platform
 * can be run on any system. Only the choice of native rules is fixed at compile time.
 */
#include "platform/path_rules.h"

#include "base/text_format.h"

namespace orrel {

PathRules PathRules::native() {
#ifdef _WIN32
  return windows();
#else
  return posix();
#endif
}

bool startsWithDrive(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

PathParts splitPath(const std::string& path, const PathRules& rules) {
  std::size_t nameStart = 0;
  // k is one past the character tested, so the separator stays with the directory: "a/b" stops at
  // k = 2 and gives "a/" and "b".
  for (std::size_t k = path.size(); k > 0; --k) {
    if (rules.separates(path[k - 1])) {
      nameStart = k;
      break;
    }
  }
  // "C:NAME" names NAME in the current folder of drive C.
  if (rules.bareDrives && nameStart == 0 && startsWithDrive(path)) {
    nameStart = 2;
  }
  const std::size_t streamStart =
      rules.namedStreams ? path.find(':', nameStart) : std::string::npos;
  PathParts parts;
  parts.directory = path.substr(0, nameStart);
  parts.name = path.substr(
      nameStart, streamStart == std::string::npos ? std::string::npos : streamStart - nameStart);
  if (streamStart != std::string::npos) {
    parts.stream = path.substr(streamStart);
  }
  return parts;
}

bool sameEntryName(const std::string& a, const std::string& b, const PathRules& rules) {
  return rules.caseBlindNames ? equalIgnoringAsciiCase(a, b) : a == b;
}

namespace {

std::string trimmedName(std::string name, const PathRules& rules) {
  // Under the Windows rules "a.json. " loses the blank, then the dot; a name of dots alone ends up
  // empty.
  while (rules.trimsTrailingDotsAndBlanks && !name.empty() &&
         (name.back() == '.' || name.back() == ' ')) {
    name.pop_back();
  }
  return name;
}

}  // namespace

bool namesFoldToOne(const std::string& a, const std::string& b, const PathRules& rules) {
  const std::string first = trimmedName(a, rules);
  const std::string second = trimmedName(b, rules);
  // Comparing the trimmed forms lets "A." and "a" meet under the Windows rules; identical names
  // never need the case comparison.
  return first == second || namesEqualIgnoringCase(first, second);
}

}  // namespace orrel
