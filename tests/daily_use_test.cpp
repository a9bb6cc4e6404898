// The program as a user meets it day to day: a quiet run whose standard output is the capture
// alone, the list of a game's traders, "/?" on Windows, colours kept off a dumb terminal, and
// the bash completion installed with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "run/command_line.h"
#include "run/trader_list.h"
#include "support/test_platform.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_process.h"
#endif

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::runBinary;
using testkit::RunOutcome;
using testkit::TempDirectory;

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(testkit::pathFromText(path));
  return {bytes.begin(), bytes.end()};
}

// A small game whose trader Bob has a corporation, fighters and a travelled sector.
GameBuilder bobsGame() {
  GameBuilder game;
  game.trader(5, "Bob", 3)
      .sectorWord(42, SectorRecord::fighters, 250)
      .sectorWord(42, SectorRecord::fighterOwner, 5)
      .travel(5, 42);
  return game;
}

TEST(QuietRun, TheCaptureOnStandardOutputIsAloneThere) {
#ifdef _WIN32
  GTEST_SKIP() << "the program's clock is frozen with faketime, a POSIX tool";
#else
  if (!testkit::faketimeInstalled()) {
    GTEST_SKIP() << "the program's clock is frozen with faketime, which is not installed";
  }
  TempDirectory temp;
  bobsGame().writeTo(temp.path() / "game");
  // The capture the same game gives at the tests' instant, written to a file.
  const RunOutcome reference =
      testkit::runInProcess({"Bob", temp / "reference.cap", "-KV", temp / "game"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::string capture = fileText(temp / "reference.cap");

  for (const char* stdoutName : {"/dev/stdout", "redirected"}) {
    SCOPED_TRACE(stdoutName);
    const std::string target =
        std::string(stdoutName) == "redirected" ? temp / "stdout" : stdoutName;
    const RunOutcome quiet =
        runBinary(temp, testkit::frozenClockPrefix(testkit::kDefaultClock, "UTC0"),
                  {"--quiet", "Bob", target, "-KV", temp / "game"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, capture);
  }
#endif
}

TEST(QuietRun, PrintsNothingOnStandardOutputAndFailuresAsEver) {
  TempDirectory temp;
  bobsGame().writeTo(temp.path() / "game");
  const std::string game = temp / "game";

  const RunOutcome done = runBinary(
      temp, "", {"Bob", temp / "bob.cap", "--quiet", "-KV", game, "--json", temp / "bob.json"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "");
  EXPECT_EQ(done.err, "");
  EXPECT_FALSE(fileText(temp / "bob.cap").empty());
  EXPECT_FALSE(fileText(temp / "bob.json").empty());

  const RunOutcome missing =
      runBinary(temp, "", {"--quiet", "Nobody", temp / "x.cap", "-KV", game});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "** ERROR ** Did not find match for user name \"Nobody\".\r\n");

  // A command-line error after --quiet: no banner; one before it ends the scan first.
  const RunOutcome usage = runBinary(temp, "", {"--quiet", "-x"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err, std::string("** ERROR ** Unrecognized option.\r\n") + kUsageLine);
  const RunOutcome before = runBinary(temp, "", {"-x", "--quiet"});
  EXPECT_EQ(before.status, 2);
  EXPECT_EQ(before.out, testkit::kBanner);
  EXPECT_EQ(before.err, usage.err);

  // The answers of the long options are what a quiet run prints.
  const RunOutcome version = runBinary(temp, "", {"--quiet", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, testkit::kVersionLine);
}

// Player 3's record is not in use (an empty slot, whose old name the search passes over);
// Bob is there twice; player 12's name holds a code-page byte (0x89, e with diaeresis) and
// player 20's a control character; player 151's record lies beyond those the search tests.
GameBuilder tradersGame() {
  GameBuilder game;
  game.trader(2, "Aldo")
      .counted(GameFile::gameData, 3, TraderRecord::name, "Ghost")
      .trader(4, "Bob", 3)
      .trader(9, "Bob")
      .trader(12, "Zo\x89", 5)
      .trader(20, "Esc\x1b[2J")
      .trader(150, "Last", -1)
      .trader(151, "Beyond");
  return game;
}

// The list, worked out by hand: on POSIX the name in UTF-8, on Windows in the bytes stored.
#ifdef _WIN32
const char* const kZoe = "Zo\x89";
#else
const char* const kZoe = "Zo\xC3\xAB";
#endif

std::string tradersList() {
  const std::string end = kPipeLineEnd;
  return "  2      0 Aldo" + end + "  4      3 Bob" + end + "  9      0 Bob" + end + " 12      5 " +
         kZoe + end + " 20      0 Esc?[2J" + end + "150     -1 Last" + end;
}

TEST(TradersList, ListsTheRecordsTheSearchTestsInFileOrder) {
  TempDirectory temp;
  tradersGame().writeTo(temp.path() / "game");
  const std::string game = temp / "game";

  const RunOutcome quiet = runBinary(temp, "", {"--traders", "--quiet", "-KV", game});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, tradersList());

  // Without --quiet, the banner and the line of the one file read come first; a name and a
  // capture on the line are not used, and no file is written.
  const RunOutcome plain = runBinary(temp, "", {"Bob", temp / "x.cap", "-kv", game, "--traders"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, testkit::kBanner + fixture::readingLines(game, 1) + tradersList());
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "x.cap"));

  // The search meets the same records: Bob twice.
  const RunOutcome run = runBinary(temp, "", {"bob", temp / "x.cap", "-KV", game});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "** ERROR ** Found multiple matches for user name \"bob\".\r\n"
            "            Matches numbers 4 and 9.\r\n");

  // Every name starts in its documented column.
  const std::string firstLine = quiet.out.substr(0, quiet.out.find(kPipeLineEnd));
  EXPECT_EQ(firstLine.substr(kTraderListNameColumn), "Aldo");
}

TEST(TradersList, FailsAsARunWouldReadingTheSameFile) {
  TempDirectory temp;
  GameBuilder game = tradersGame();
  // Whole records up to player 6, then a piece of player 7's.
  game.cut(GameFile::gameData, SettingsBlock::size + 5 * kRecordSize + 10);
  game.writeTo(temp.path() / "game");

  const RunOutcome shortFile = runBinary(temp, "", {"--traders", "-KV", temp / "game"});
  EXPECT_EQ(shortFile.status, 1);
  EXPECT_EQ(shortFile.err, "** ERROR ** Ran out of data reading player #7.\r\n");
  EXPECT_EQ(shortFile.out, testkit::kBanner + fixture::readingLines(temp / "game", 1));

  const RunOutcome noDirectory = runBinary(temp, "", {"--traders", "-KV", temp / "none"});
  EXPECT_EQ(noDirectory.status, 2);
  EXPECT_EQ(noDirectory.err.rfind("** ERROR ** Unable to find Kelvaro directory.\r\n", 0), 0u);
}

#ifdef _WIN32
TEST(TradersList, TheReadmesPipelineFindsEveryTrader) {
  GTEST_SKIP() << "the README's pipeline is a POSIX shell's (cut)";
}
#else
// The text between the first pair of backquotes in the README that holds `marker`.
std::string readmeCommand(const std::string& marker) {
  const std::string readme = fileText(ORREL_README);
  const std::size_t at = readme.find(marker);
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = readme.rfind('`', at) + 1;
  return readme.substr(start, readme.find('`', at) - start);
}

// The README's own command line, as a user copies it, over the sample game: each name it gives,
// passed back to orrel, finds its trader.
TEST(TradersList, TheReadmesPipelineFindsEveryTrader) {
  const std::string pipeline = readmeCommand("--traders --quiet -KV sample |");
  ASSERT_EQ(pipeline, "orrel --traders --quiet -KV sample | cut -c12-");
  TempDirectory temp;
  const std::string script =
      "cd '" + temp.path().string() + "' && " + testkit::childShellCommand(ORREL_MAKE_SAMPLE) +
      " sample >/dev/null && orrel() { " + testkit::childShellCommand(ORREL_BINARY) +
      " \"$@\"; } && " + pipeline +
      " >names.txt && while IFS= read -r name; do "
      "orrel --quiet \"$name\" found.cap -KV sample; "
      "echo \"$? $name\"; done <names.txt >found.txt";
  ASSERT_EQ(std::system(script.c_str()), 0);
  const std::string found = fileText(temp / "found.txt");
  std::size_t names = 0;
  for (std::size_t start = 0, end; (end = found.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = found.substr(start, end - start);
    EXPECT_EQ(line.substr(0, 2), "0 ") << line;
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    ++names;
  }
  EXPECT_EQ(names, 36u);
  // The README's example of a name beyond ASCII is the sample's first trader, in UTF-8.
  EXPECT_EQ(found.rfind("0 Ald\xC3\xB6 Varga\n", 0), 0u) << found;
  EXPECT_NE(found.find("0 Mira Sol\n"), std::string::npos);
}
#endif

TEST(TradersList, ShowsControlCharactersAsQuestionMarks) {
  EXPECT_EQ(storedNameOnConsole(std::string("a\x01\x1b\x7f"
                                            "b",
                                            5)),
            "a???b");
  EXPECT_EQ(storedNameOnConsole(""), "");
}

// "/?" asks a Windows program for its help; on POSIX it is a path like any other.
TEST(WindowsHelp, SlashQuestionMarkPrintsTheHelp) {
  TempDirectory temp;
  const RunOutcome asked = runBinary(temp, "", {"/?"});
  if (PathRules::native().slashStartsOption) {
    EXPECT_EQ(asked.status, 0);
    EXPECT_EQ(asked.err, "");
    EXPECT_EQ(asked.out, runBinary(temp, "", {"--help"}).out);
    EXPECT_EQ(asked.out, testkit::kBanner + helpText(PathRules::windows()));
  } else {
    EXPECT_EQ(asked.status, 2);
    EXPECT_EQ(asked.err, std::string("** ERROR ** Missing required arguments.\r\n") + kUsageLine);
  }
}

TEST(Colours, OffWhenTheTerminalIsDumb) {
  EXPECT_TRUE(coloursWanted(true, nullptr, "xterm-256color"));
  EXPECT_TRUE(coloursWanted(true, nullptr, ""));
  EXPECT_TRUE(coloursWanted(true, nullptr, "dumber"));
  EXPECT_FALSE(coloursWanted(true, nullptr, "dumb"));
  EXPECT_FALSE(coloursWanted(true, "1", "xterm"));
  EXPECT_FALSE(coloursWanted(false, nullptr, "xterm"));
}

#ifdef _WIN32
TEST(Colours, OnAPseudoTerminalOnlyWithoutTermDumb) {
  GTEST_SKIP() << "a pseudo-terminal is a POSIX device; Windows colours come from the console "
                  "API, which the test runs under wine have no console for";
}
#else
// The program's standard output on a pseudo-terminal, TERM set as given: what it printed.
std::string runOnATerminal(const std::string& term) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string slaveName = ::ptsname(master);
  std::vector<std::string> command = testkit::childCommand(ORREL_BINARY);
  command.push_back("--version");
  std::vector<char*> argv;
  for (std::string& word : command) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(master);
    ::setenv("TERM", term.c_str(), 1);
    ::unsetenv("NO_COLOR");
    ::execv(argv[0], argv.data());
    ::_exit(126);
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {  // EIO once the child has gone and the terminal is closed
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return text;
}

TEST(Colours, OnAPseudoTerminalOnlyWithoutTermDumb) {
  EXPECT_NE(runOnATerminal("xterm").find("\x1b[91m"), std::string::npos);
  const std::string dumb = runOnATerminal("dumb");
  EXPECT_NE(dumb.find(std::string("ORREL ") + kVersionText), std::string::npos);
  EXPECT_EQ(dumb.find('\x1b'), std::string::npos);
}
#endif

#ifdef _WIN32
TEST(SampleTool, HelpIsAUsageTextNotADirectory) {
  GTEST_SKIP() << "the sample tool is started through the POSIX shell here";
}
#else
// The sample tool asked for help answers with its usage; an option where the directory goes is
// a mistake. Neither writes a game.
TEST(SampleTool, HelpIsAUsageTextNotADirectory) {
  TempDirectory temp;
  const std::string run =
      "cd '" + temp.path().string() + "' && " + testkit::childShellCommand(ORREL_MAKE_SAMPLE) + " ";
  EXPECT_EQ(std::system((run + "--help >help.txt 2>&1").c_str()), 0);
  const std::string help = fileText(temp / "help.txt");
  EXPECT_EQ(help.rfind("Usage: orrel_make_sample [--maximal] DIRECTORY\n", 0), 0u);
  // Every line fits a console of 80 columns, as orrel's own help does.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
  EXPECT_NE(std::system((run + "-x >usage.txt 2>&1").c_str()), 0);
  EXPECT_EQ(fileText(temp / "usage.txt"), fileText(temp / "help.txt"));
  EXPECT_NE(std::system((run + "--maximal --help >/dev/null 2>&1").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "--help"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "-x"));
}
#endif

#ifdef _WIN32
TEST(BashCompletion, CompletesEachArgument) {
  GTEST_SKIP() << "the bash completion is installed and tested with the POSIX program";
}
#else
std::string singleQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// What the completion offers for word `current` of a command line, as bash's programmable
// completion would ask it: COMP_WORDS and COMP_CWORD set, the function called, COMPREPLY read.
// The completion runs in `directory`, or where the tests run.
std::set<std::string> completions(const std::vector<std::string>& words, std::size_t current,
                                  const std::string& directory = "") {
  std::string script = (directory.empty() ? "" : "cd " + singleQuoted(directory) + "\n") +
                       "source " + singleQuoted(ORREL_COMPLETION) + "\nCOMP_WORDS=(";
  for (const std::string& word : words) {
    script += singleQuoted(word) + " ";
  }
  script +=
      ")\nCOMP_CWORD=" + std::to_string(current) + "\n_orrel\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  TempDirectory temp;
  const std::string scriptPath = temp / "complete.sh";
  std::FILE* file = std::fopen(scriptPath.c_str(), "w");
  std::fputs(script.c_str(), file);
  std::fclose(file);
  std::FILE* bash = ::popen(("LC_ALL=C.UTF-8 bash " + singleQuoted(scriptPath)).c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, bash)) > 0;) {
    output.append(buffer, got);
  }
  ::pclose(bash);
  std::set<std::string> offered;
  for (std::size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos;
       start = end + 1) {
    if (end > start) {
      offered.insert(output.substr(start, end - start));
    }
  }
  return offered;
}

std::set<std::string> lastWord(const std::vector<std::string>& words) {
  return completions(words, words.size() - 1);
}

TEST(BashCompletion, OffersTheProgramsOwnOptions) {
  std::set<std::string> options{"-KV"};
  for (const LongOption& option : kLongOptions) {
    options.insert(option.spelling);
  }
  EXPECT_EQ(lastWord({"orrel", "-"}), options);
  EXPECT_EQ(lastWord({"orrel", "Bob", "--t"}), std::set<std::string>{kTradersOption});
  EXPECT_EQ(lastWord({"orrel", "--q"}), std::set<std::string>{kQuietOption});
}

TEST(BashCompletion, OffersDirectoriesAfterKvAndFilesWhereAFileGoes) {
  TempDirectory temp;
  std::filesystem::create_directories(temp.path() / "games");
  std::filesystem::create_directories(temp.path() / "gallery");
  std::FILE* file = std::fopen((temp / "gamefile.txt").c_str(), "w");
  std::fclose(file);
  const std::string prefix = temp / "ga";
  const std::set<std::string> directories{temp / "games", temp / "gallery"};
  std::set<std::string> files = directories;
  files.insert(temp / "gamefile.txt");

  EXPECT_EQ(lastWord({"orrel", "Bob", "cap", "-KV", prefix}), directories);
  EXPECT_EQ(lastWord({"orrel", "-kv", prefix}), directories);
  for (const LongOption& option : kLongOptions) {
    if (option.file != nullptr) {
      EXPECT_EQ(lastWord({"orrel", option.spelling, prefix}), files) << option.spelling;
    }
    // The earlier export that --changes reads.
    if (option.take == takeEarlierExport) {
      EXPECT_EQ(lastWord({"orrel", option.spelling, prefix}), files) << option.spelling;
    }
  }
  // The capture file: the second argument, whatever options stand before it.
  EXPECT_EQ(lastWord({"orrel", "Bob", prefix}), files);
  EXPECT_EQ(lastWord({"orrel", "-KV", "game", "--quiet", "Bob", prefix}), files);
  EXPECT_EQ(lastWord({"orrel", "--json", "x.json", "Bob", prefix}), files);
  // Nothing is left to type after both.
  EXPECT_EQ(lastWord({"orrel", "Bob", "cap", prefix}), std::set<std::string>{});
  // A question's sectors are no files, and a question takes no capture file.
  EXPECT_EQ(lastWord({"orrel", "Bob", kCourseOption, prefix}), std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", "Bob", kCourseOption, "1", prefix}), std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", "Bob", kPortsNearOption, prefix}), std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", "Bob", kCourseOption, "1", "2", prefix}), std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", kPortsNearOption, "5", "Bob", prefix}), std::set<std::string>{});
}

// After --buys or --sells the products' numbers; nothing after --within; and the number taken,
// no capture file after a question.
TEST(BashCompletion, OffersTheProductsAfterBuysAndSells) {
  const std::set<std::string> products{"1", "2", "3"};
  EXPECT_EQ(lastWord({"orrel", "Bob", kPortsNearOption, "5", kBuysOption, ""}), products);
  EXPECT_EQ(lastWord({"orrel", "Bob", kSellsOption, "2"}), std::set<std::string>{"2"});
  EXPECT_EQ(lastWord({"orrel", "Bob", kFrontierNearOption, "5", kWithinOption, ""}),
            std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", "Bob", kPairsNearOption, "5", kWithinOption, "3", "x"}),
            std::set<std::string>{});
  EXPECT_EQ(lastWord({"orrel", kWithinOption, "3", "Bob", kPortsNearOption, "1", "--b"}),
            std::set<std::string>{kBuysOption});
}

TEST(BashCompletion, OffersTheGamesTraderNamesFromKvOrTheCurrentDirectory) {
  TempDirectory temp;
  GameBuilder game;
  game.trader(2, "Aldo").trader(4, "Bob").trader(7, "Mira Sol").trader(9, "Bob");
  game.writeTo(temp.path() / "game");
  const std::string directory = temp / "game";
  const std::string program = testkit::childExecutable(ORREL_BINARY, temp.path());

  EXPECT_EQ(lastWord({program, "-KV", directory, ""}),
            (std::set<std::string>{"Aldo", "Bob", "Mira\\ Sol"}));
  EXPECT_EQ(lastWord({program, "-kv", directory, "mI"}), std::set<std::string>{"Mira\\ Sol"});
  // After a question and its sectors, the name is still the first argument.
  EXPECT_EQ(lastWord({program, kCourseOption, "1", "2", "-KV", directory, "mI"}),
            std::set<std::string>{"Mira\\ Sol"});
  // Before -KV on the line, and inside an opened quote.
  EXPECT_EQ(completions({program, "\"Mi", "-KV", directory}, 1), std::set<std::string>{"Mira Sol"});
  // Without -KV there is no game to ask, unless the current directory holds one (its files
  // named in any case, as orrel finds them).
  EXPECT_EQ(completions({program, ""}, 1, temp.path().string()), std::set<std::string>{});
  EXPECT_EQ(completions({program, "b"}, 1, directory), std::set<std::string>{"Bob"});
  std::filesystem::create_directories(temp.path() / "lower");
  for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "game")) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::filesystem::copy_file(entry.path(), temp.path() / "lower" / name);
  }
  EXPECT_EQ(completions({program, "\"m"}, 1, temp / "lower"), std::set<std::string>{"Mira Sol"});
  // A directory that holds no game offers nothing.
  EXPECT_EQ(lastWord({program, "-KV", temp / "none", ""}), std::set<std::string>{});
}

// Asked at every position of a few command lines, with the word there typed or empty (<Tab>
// after a blank), in a shell that treats an unset variable as an error (set -u) or not, the
// completion writes nothing on standard error. All of it in one bash, each question preceded by
// a line on standard error that names it, so that an error shows which question made it.
TEST(BashCompletion, WritesNoErrorAtAnyPosition) {
  TempDirectory temp;
  GameBuilder game;
  game.trader(7, "Mira Sol");
  game.writeTo(temp.path() / "game");
  const std::string directory = temp / "game";
  const std::string program = testkit::childExecutable(ORREL_BINARY, temp.path());
  const std::vector<std::vector<std::string> > lines{
      {program, "-KV", directory},
      {program, "Mira Sol", "-KV", directory},
      {program, "Mira Sol", kCourseOption, "1", "2", "-KV", directory, kQuietOption},
      {program, kPortsNearOption, "5", "Mira Sol", kJsonOption, "x.json", kMapOption, "x.svg"},
      {program, kTradersOption, "-kv"},
  };
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "set -u" : "without set -u");
    std::string script = std::string(strict ? "set -u\n" : "") + "cd " +
                         singleQuoted(temp.path().string()) + "\nsource " +
                         singleQuoted(ORREL_COMPLETION) + "\n";
    std::string markers;
    for (const std::vector<std::string>& line : lines) {
      for (std::size_t position = 1; position <= line.size(); ++position) {
        for (const bool empty : {false, true}) {
          std::vector<std::string> words = line;
          if (empty) {
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(position), "");
          } else if (position == line.size()) {
            continue;
          }
          std::string marker = "asked word " + std::to_string(position) + " of";
          script += "COMP_WORDS=(";
          for (const std::string& word : words) {
            script += singleQuoted(word) + " ";
            marker += " [" + word + "]";
          }
          script += ")\nCOMP_CWORD=" + std::to_string(position) + "\necho " + singleQuoted(marker) +
                    " >&2\n_orrel\n";
          markers += marker + "\n";
        }
      }
    }
    const std::string scriptPath = temp / "complete.sh";
    std::ofstream(scriptPath) << script;
    const std::string errors = temp / "errors.txt";
    ASSERT_EQ(std::system(("LC_ALL=C.UTF-8 bash " + singleQuoted(scriptPath) + " >/dev/null 2>" +
                           singleQuoted(errors))
                              .c_str()),
              0);
    EXPECT_EQ(fileText(errors), markers);
  }
}
#endif

}  // namespace
}  // namespace orrel
