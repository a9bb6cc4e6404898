// How paths are written on a platform. On POSIX only "-" starts an option (a path may begin
// with "/"), the separator is "/", names keep their case and the directory is tested as typed;
// ":" is a letter of a name like any other. On DOS and Windows "/" starts an option too, the
// separator written is "\\" but "/" separates too, the directory is shown in capitals, a bare
// drive ("C:", that drive's current folder) takes its files' names without a separator, and
// the directory is tested in the form its files are opened with (Windows would pass "kv " and
// "kv." as "kv", but not "kv \\KVDATA.DAT"); a final name may ask for a stream of its file
// ("NAME:x", "NAME::$DATA"), and two names of one directory that differ only in case are one.
#pragma once

#include <string>
#include <string_view>

namespace orrel {

struct PathRules {
  bool slashStartsOption = false;
  char separator = '/';
  bool upperCaseDirectory = false;
  bool slashSeparatesToo = false;
  bool bareDrives = false;
  bool testDirectoryAsOpened = false;
  bool namedStreams = false;
  bool caseBlindNames = false;
  bool trimsTrailingDotsAndBlanks = false;  // of a final name, as Windows does ("a.json. ")
  const char* programName = "orrel";        // as the help shows the command line

  static PathRules posix() { return {}; }
  static PathRules windows() {
    return {.slashStartsOption = true,
            .separator = '\\',
            .upperCaseDirectory = true,
            .slashSeparatesToo = true,
            .bareDrives = true,
            .testDirectoryAsOpened = true,
            .namedStreams = true,
            .caseBlindNames = true,
            .trimsTrailingDotsAndBlanks = true,
            .programName = "orrel.exe"};
  }
  // The rules of the platform the program runs on.
  static PathRules native();

  // Whether c separates the names of a path.
  bool separates(char c) const { return c == separator || (slashSeparatesToo && c == '/'); }
};

// "C:" and the like: a drive letter and its colon at the start of the text.
bool startsWithDrive(std::string_view text);

// A path taken apart at its last separator (and, where drives are written, after a drive's
// "C:"): the directory part with its separator ("" when there is none), the final name, and
// where streams are written the stream the final name asks for (from its first ":", as in
// "NAME:x" or "NAME::$DATA"; otherwise always empty).
struct PathParts {
  std::string directory;
  std::string name;
  std::string stream;
};
PathParts splitPath(const std::string& path, const PathRules& rules = PathRules::native());

// Whether two names of one directory are one entry.
bool sameEntryName(const std::string& a, const std::string& b,
                   const PathRules& rules = PathRules::native());

// Whether two final names in one directory would be taken for one entry by some file system the
// directory may lie on (a case-folding folder, a FAT or NTFS volume): equal once trimmed where
// the rules trim, then equal ignoring case as namesEqualIgnoringCase compares them.
bool namesFoldToOne(const std::string& a, const std::string& b,
                    const PathRules& rules = PathRules::native());

// Two names equal ignoring case: on Windows by the system's own ordinal comparison, elsewhere
// by Unicode's simple case folding of UTF-8 names (each platform's file system says).
bool namesEqualIgnoringCase(const std::string& a, const std::string& b);

}  // namespace orrel
