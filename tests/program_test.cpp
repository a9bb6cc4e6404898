// The real program: under a frozen clock it writes the hand-worked capture; its exit statuses,
// streams, help, version and colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hand_worked_universe.h"
#include "platform/console.h"
#include "run/command_line.h"

#ifndef _WIN32
#include "support/child_process.h"
#endif

namespace orrel {
namespace {

using namespace hand_worked;
using fixture::GameBuilder;
using testkit::runBinary;
using testkit::RunOutcome;
using testkit::TempDirectory;

// Runs the built program as a separate process against a game written to disk, then compares its
// status, both streams and the whole capture exactly. The status screen shows the current time, so
// the comparison can hold only with the clock and the time zone both pinned. The tests after this
// one need no fixed time: they check the command line, failure reporting, help text and the colour
// rule, mostly through the same runBinary call, which takes a prefix for the command and returns
// the status and the two streams.
TEST_F(HandWorkedRun, TheProgramUnderAFrozenClockWritesTheSameCapture) {
#ifdef _WIN32
  // On Windows the body after #else is not compiled at all, so the skip is the whole test there.
  GTEST_SKIP() << "faketime freezes a POSIX process; the Windows program is run under a frozen "
                  "clock from outside wine";
#else
  // Without faketime the child would read the live clock and the screen's time line could not
  // match, so a machine lacking the tool skips instead of failing.
  if (!testkit::faketimeInstalled()) {
    GTEST_SKIP() << "faketime is not installed";
  }
  handWorkedUniverse().writeTo(temp.path() / "game");
  // 1704467229 is 15:07:09 UTC on 5 January 2024. A POSIX zone gives the offset to add to reach
  // UTC, so "IST-5:30" lies 5:30 ahead of it and local time is 20:37:09, the "08:37:09 PM"
  // expected below. The lower-case "bob" and "-kv" also show that the name and the option match in
  // either case.
  const RunOutcome outcome =
      runBinary(temp, testkit::frozenClockPrefix(1704467229, "IST-5:30") + " NO_COLOR=",
                {"bob", capturePath(), "-kv", temp / "game"});
  // Stops here on failure, with the program's own error text shown, because comparing a capture
  // that was never completed would only add noise.
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::string dir = temp / "game/";
  // The search line repeats the name as typed, "bob". The six files must be announced in exactly
  // this order, each as the given directory plus a separator, and the player line comes only after
  // the last of them. Every line ends in CR LF, even on a POSIX system.
  EXPECT_EQ(outcome.out, std::string(testkit::kBanner) + "Searching for user \"bob\" ...\r\n" +
                             "Reading " + dir + "KVDATA.DAT\r\nReading " + dir +
                             "SHIPFILE.DAT\r\nReading " + dir + "ALIENS.DAT\r\nReading " + dir +
                             "KVCORP.DAT\r\nReading " + dir + "AVOIDS.DAT\r\nReading " + dir +
                             "TRAVELS.DAT\r\nPlayer #5, corp #3\r\nWriting " + capturePath() +
                             "\r\nDone.\r\n");
  // The expected text is put together with plain \n and converted by crlf, so new pieces belong
  // inside that call. Percentages drop their fraction: 28% is what 2 of 7 gives (28.57), where
  // rounding would show 29.
  EXPECT_EQ(
      capture(),
      crlf(statusScreen("         This game has been running for 7 days.\n\n",
                        "08:37:09 PM Tue Jan 05, 2036",
                        " 5 Traders (80% Good) and 7 Aliens (28% Good) are active in the game.\n") +
           kBobsScans + bobsListings()));
#endif
}

TEST(Program, ExitStatusesAndStreams) {
  TempDirectory temp;
  // A name alone, with no capture file, is a command-line error. It gives status 2, and the banner
  // still goes to standard output while the message and usage go to standard error.
  const RunOutcome usage = runBinary(temp, "", {"Smith"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, testkit::kBanner);  // no escape sequence reaches a file
  EXPECT_EQ(usage.err,
            "** ERROR ** Missing required arguments.\r\n"
            "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n");

  GameBuilder game;
  game.trader(5, "Bob");
  game.writeTo(temp.path());
  // A non-null kLacksFullDevice marks a system without /dev/full, where this part is passed over
  // and the rest of the test still runs.
  if (testkit::kLacksFullDevice == nullptr) {
    // /dev/full opens normally but refuses each write for lack of space, so the failure arises
    // while writing, not while opening. That is status 1, a failed run, as opposed to status 2 for
    // a bad command line.
    const RunOutcome full = runBinary(temp, "", {"Bob", "/dev/full", "-KV", temp / ""});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "** ERROR ** Unable to write to capture file.\r\n");
  }

  // The same game with a writable capture path succeeds, so the failure above came from the device
  // and not from the game's data.
  const RunOutcome done = runBinary(temp, "", {"Bob", temp / "out.cap", "-KV", temp / ""});
  EXPECT_EQ(done.status, 0) << done.err;
  // Looks only for the escape character, leaving the wording of the progress lines to the
  // frozen-clock test.
  EXPECT_EQ(done.out.find('\x1b'), std::string::npos);
}

TEST(Program, HelpAndVersionAnswerOnStandardOutputAndEndTheRun) {
  TempDirectory temp;
  // No name, capture or game directory is given, so the version must be answered before any of
  // them is required.
  const RunOutcome version = runBinary(temp, "", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, testkit::kBanner + testkit::kVersionLine);
  EXPECT_EQ(version.err, "");

  // Met after a name and before a capture and a directory that does not exist: neither is
  // looked at.
  const RunOutcome help =
      runBinary(temp, "", {"Bob", "--help", temp / "out.cap", "-KV", "/no/such/place"});
  // A run that tried the missing directory would end with status 2, so 0 shows that help won.
  EXPECT_EQ(help.status, 0);
  // The whole text is compared, so a change to the help must be made here too. Three passages
  // depend on whether a slash starts an option on this system: the synopsis, the note on spelling
  // -KV, and the --help line. An option added to the synopsis therefore needs both variants
  // updated.
  EXPECT_EQ(
      help.out,
      std::string(testkit::kBanner) +
          "Usage is:   ORREL  \"User Name\"  cap_filename  [ -KV kelvaro_dir ]\r\n"
          "\r\n" +
          (PathRules::native().slashStartsOption
               ? "  orrel.exe \"User Name\" cap_filename [/KV kelvaro_dir] [--json FILE]\r\n"
                 "            [--map FILE] [--changes EARLIER] [--quiet]\r\n"
                 "  orrel.exe --traders [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe \"User Name\" --course FROM TO [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe \"User Name\" --ports-near SECTOR [--buys P] [--sells P]\r\n"
                 "            [--within HOPS] [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe \"User Name\" --frontier-near SECTOR [--within HOPS]\r\n"
                 "            [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe \"User Name\" --pairs-near SECTOR [--within HOPS] [/KV "
                 "kelvaro_dir]\r\n"
                 "            [--quiet]\r\n"
                 "  orrel.exe \"User Name\" --changes EARLIER [/KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel.exe --help | /? | --version\r\n"
               : "  orrel \"User Name\" cap_filename [-KV kelvaro_dir] [--json FILE] [--map "
                 "FILE]\r\n"
                 "        [--changes EARLIER] [--quiet]\r\n"
                 "  orrel --traders [-KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel \"User Name\" --course FROM TO [-KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel \"User Name\" --ports-near SECTOR [--buys P] [--sells P] [--within "
                 "HOPS]\r\n"
                 "        [-KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel \"User Name\" --frontier-near SECTOR [--within HOPS] [-KV "
                 "kelvaro_dir]\r\n"
                 "        [--quiet]\r\n"
                 "  orrel \"User Name\" --pairs-near SECTOR [--within HOPS] [-KV kelvaro_dir]\r\n"
                 "        [--quiet]\r\n"
                 "  orrel \"User Name\" --changes EARLIER [-KV kelvaro_dir] [--quiet]\r\n"
                 "  orrel --help | --version\r\n") +
          "\r\n"
          "  User Name        the trader whose screens are captured, as the game stores\r\n"
          "                   the name (any letters; A-Z match in either case), at most\r\n"
          "                   49 characters; quote a name with blanks\r\n"
          "  cap_filename     the capture file, created or emptied; never a game file\r\n"
          "  -KV kelvaro_dir  the directory of the game's six data files (KVDATA.DAT and\r\n"
          "                   the rest); without it, the current directory\r\n" +
          (PathRules::native().slashStartsOption
               ? "                   (-kv, /KV: any case, \"-\" or \"/\", anywhere on the line)\r\n"
               : "                   (-kv: any case, anywhere on the line)\r\n") +
          "  --json FILE      also write the capture's facts as JSON to FILE, once the\r\n"
          "                   capture is complete; never a game file or the capture\r\n"
          "  --map FILE       also draw the sectors, warps, ports and deployments as a\r\n"
          "                   map in FILE: FILE.svg the drawing, FILE.html or .htm an\r\n"
          "                   interactive page; never a game file or another output\r\n"
          "  --changes EARLIER\r\n"
          "                   compare with EARLIER, an export --json wrote for the trader\r\n"
          "                   before, and print what changed, one change a line, last\r\n"
          "                   (with --quiet alone); without cap_filename no file is\r\n"
          "                   written\r\n"
          "  --quiet          no banner and no progress lines on standard output (a\r\n"
          "                   capture there is alone); failures still on standard error\r\n"
          "  --traders        list the game's traders, one a line, and exit: the player\r\n"
          "                   number in columns 1-3, the corporation number in 5-10,\r\n"
          "                   the stored name from column 12\r\n"
          "  --course FROM TO print the trader's course from FROM to TO over the warps\r\n"
          "                   known, as \"1 > 22 > 500 (2 hops)\" (with --quiet only the\r\n"
          "                   sectors: \"1 22 500\"); status 1 when none is known\r\n"
          "  --ports-near SECTOR\r\n"
          "                   list the reported ports that known courses from SECTOR\r\n"
          "                   reach, nearest first: hops in columns 1-3, the sector in\r\n"
          "                   5-8, the trade from 10 (B buys, S sells), then the three\r\n"
          "                   amounts and the three percentages\r\n"
          "  --frontier-near SECTOR\r\n"
          "                   list the sectors known only as a warp's far end that known\r\n"
          "                   courses from SECTOR reach, nearest first: hops in columns\r\n"
          "                   1-3, the sector in 5-8, the travelled sector whose warp\r\n"
          "                   leads there in 10-13\r\n"
          "  --pairs-near SECTOR\r\n"
          "                   list the trade pairs, nearest first: hops to the nearer end\r\n"
          "                   in columns 1-3, the two sectors in 5-8 and 10-13, the\r\n"
          "                   volume in 15-20, the rank in 22-25, then the products each\r\n"
          "                   way with their units (\"1:1520,3:400 2:900\")\r\n"
          "  --buys P         with --ports-near, only the ports that buy product P (1 to\r\n"
          "                   3, in the port report's order); with --sells too, ports\r\n"
          "                   that do both\r\n"
          "  --sells P        with --ports-near, only the ports that sell product P\r\n"
          "  --within HOPS    with --ports-near, --frontier-near or --pairs-near, only\r\n"
          "                   what lies at most HOPS warps away (0 to 1000)\r\n" +
          (PathRules::native().slashStartsOption
               ? "  --help, /?       show this help and exit\r\n"
               : "  --help           show this help and exit\r\n") +
          "  --version        show the version and exit\r\n"
          "\r\n"
          "Exit status: 0 done, 1 failure, 2 command-line or directory error.\r\n");
  EXPECT_EQ(help.err, "");
  // The capture name stood before -KV on the line, yet the file must not have been created.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));

  // Near misses of real options: a short form, one dash too many, extra letters and one dash too
  // few. In {"Bob", "-x", "--help"} the unknown option comes first and decides the outcome, so a
  // later --help does not rescue the line.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-h"}, {"--KV", "dir"}, {"--helpx"}, {"Bob", "-x", "--help"}, {"-version"}}) {
    SCOPED_TRACE(arguments.front());
    const RunOutcome unknown = runBinary(temp, "", arguments);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, testkit::kBanner);
    EXPECT_EQ(unknown.err, std::string("** ERROR ** Unrecognized option.\r\n") + kUsageLine);
  }
}

// Calls the rule directly, since a child whose output is collected has no terminal to colour. The
// first argument says whether the output is a terminal, the second is the NO_COLOR value, null
// when unset.
TEST(Program, ColoursOnlyOnATerminalWithoutNoColor) {
  EXPECT_TRUE(coloursWanted(true, nullptr));
  // An empty value counts as unset, so colours stay on; "1" in the next case turns them off.
  EXPECT_TRUE(coloursWanted(true, ""));
  EXPECT_FALSE(coloursWanted(true, "1"));
  // Off a terminal there are no colours, even when nothing asks for plain output.
  EXPECT_FALSE(coloursWanted(false, nullptr));
  EXPECT_FALSE(coloursWanted(false, ""));
}

}  // namespace
}  // namespace orrel
