/*
 * Checks the spelling search and the finished hint sentences with tables of typed arguments, each
 * compared with the exact text expected. One loop runs over kLongOptions itself, so an option
 * added there is tested without a new row. Failures print the typed argument, which tells the rows
 * apart.
 */
#include "run/option_hints.h"

#include <gtest/gtest.h>

namespace orrel {
namespace {

// The nearest option comes from the one table of long options (and KV): a misspelling, a
// swap, a case, a dash too many or too few, a beginning; nothing for what is near none.
TEST(NearestOption, IsTheOptionMeantOrNone) {
  // "--jsno" holds only if a swap of neighbours counts as one edit: two edits would double to 4,
  // which is not below the four letters of "json". The empty results cover names too far off and
  // arguments with no letters.
  const struct {
    const char* typed;
    const char* nearest;
  } cases[] = {
      {"--travers", "--traders"},
      {"--jsno", "--json"},
      {"--HELP", "--help"},
      {"-help", "--help"},
      {"---quiet", "--quiet"},
      {"-h", "--help"},
      {"--ver", "--version"},
      {"--mapp", "--map"},
      {"--kv", "-KV"},
      {"-k", "-KV"},
      {"-kx", ""},
      {"-x", ""},
      {"--frobnicate", ""},
      {"-", ""},
      {"--", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestOption(c.typed, PathRules::posix()), c.nearest) << c.typed;
  }
  // Every long option is found from a letter dropped, whatever the table holds.
  for (const LongOption& option : kLongOptions) {
    const std::string spelling = option.spelling;
    // Leaves out the character at index 3, the second letter of the name: "--json" becomes
    // "--jon". A spelling must have at least four characters, or substr(4) throws. A new option
    // whose shortened name is as near to an earlier one fails here.
    const std::string dropped = spelling.substr(0, 3) + spelling.substr(4);
    EXPECT_EQ(nearestOption(dropped, PathRules::posix()), spelling) << dropped;
  }
  // Under Windows rules KV keeps the beginning typed.
  EXPECT_EQ(nearestOption("/kb", PathRules::windows()), "");
  // Both slashes are stripped for the comparison, but the answer is built from the first character
  // alone, hence one slash.
  EXPECT_EQ(nearestOption("//KV", PathRules::windows()), "/KV");
}

TEST(UnrecognizedOptionHint, NamesTheArgumentAndSaysWhatToWrite) {
  const PathRules posix = PathRules::posix();
  const PathRules windows = PathRules::windows();
  // The rows follow the branches of the hint: joined values with and without text after the sign,
  // options taking a file, numbers or nothing, KV under both rule sets, and lone signs.
  // "/games/kv" and "/quiet" differ only in the second slash, which makes the first a path and the
  // second a misspelling.
  const struct {
    const PathRules& rules;
    const char* typed;
    const char* hint;
  } cases[] = {
      {posix, "--travers", "\"--travers\" is not an option; did you mean --traders?"},
      {posix, "--json=a.json",
       "\"--json=a.json\" is not an option; write --json a.json, the file as the next argument."},
      {posix, "--map=",
       "\"--map=\" is not an option; write --map FILE, the file as the next "
       "argument."},
      {posix, "--traders=1", "\"--traders=1\" is not an option; --traders takes no value."},
      {posix, "--course=1", "\"--course=1\" is not an option; write --course FROM TO."},
      {posix, "--ports-near=5", "\"--ports-near=5\" is not an option; write --ports-near SECTOR."},
      {posix, "--within=", "\"--within=\" is not an option; write --within HOPS."},
      {posix, "-kv=game",
       "\"-kv=game\" is not an option; write -kv game, the directory as the next argument."},
      {posix, "-KV:game",
       "\"-KV:game\" is not an option; write -KV game, the directory as the next argument."},
      {posix, "-", "\"-\" is not an option; for the capture on standard output, name /dev/stdout."},
      {posix, "-x", "\"-x\" is not an option."},
      {windows, "/KV:sample",
       "\"/KV:sample\" is not an option; write /KV sample, the directory as the next argument."},
      {windows, "-kv=C:\\games",
       "\"-kv=C:\\games\" is not an option; write -kv C:\\games, the directory as the next "
       "argument."},
      {windows, "/", "\"/\" is not an option."},
      {windows, "-", "\"-\" is not an option."},
      {windows, "/games/kv",
       "\"/games/kv\" is taken for an option, as is every argument beginning with \"/\"; write "
       "the path with \"\\\": \\games\\kv."},
      {windows, "/quiet", "\"/quiet\" is not an option; did you mean --quiet?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unrecognizedOptionHint(c.typed, c.rules), c.hint) << c.typed;
  }
}

}  // namespace
}  // namespace orrel
