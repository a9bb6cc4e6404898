#include "run/run.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "base/text_format.h"
#include "capture/capture_output.h"
#include "export/export_output.h"
#include "gamedata/game_clock.h"
#include "gamedata/game_data.h"
#include "gamedata/side_files.h"
#include "gamedata/trader_name.h"
#include "gamedata/trader_search.h"
#include "map/map_output.h"
#include "output/run_outputs.h"
#include "page/page_output.h"
#include "report/earlier_export.h"
#include "report/make_run_report.h"
#include "run/change_lines.h"
#include "run/data_directory.h"
#include "run/questions.h"
#include "run/quiet_console.h"
#include "run/trader_list.h"
#include "run/version.h"
#include "stats/universe_stats.h"

namespace orrel {

namespace {

// Text the program adds, on standard error with the control characters of the arguments it
// quotes shown as "?" (so that none can drive the terminal), written in pieces of the text.
void writeShown(Console& console, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t control = controlCharacterLength(text, k);
    if (control == 0) {
      ++k;
      continue;
    }
    console.writeErr(text.substr(start, k - start));
    console.writeErr("?");
    k += control;
    start = k;
  }
  console.writeErr(text.substr(start));
}

// Written piece by piece, so that reporting allocates nothing. The system error line ends in a
// bare line feed, as callers reading standard error expect; every other line in CR LF. The
// hint comes last, after the failure's own lines; after the usage line it points
// to the help, which shows the platform's whole command line.
void report(Console& console, const FailureReport& failure, const PathRules& rules) {
  console.writeErr(failure.message);
  if (!failure.systemError.empty()) {
    console.writeErr("          : ");
    console.writeErr(failure.systemError);
    console.writeErr("\n");
  }
  if (failure.showUsage) {
    console.writeErr(kUsageLine);
  }
  if (failure.hint.empty() && !failure.showUsage) {
    return;
  }
  console.writeErr(kHintPrefix);
  writeShown(console, failure.hint);
  if (failure.showUsage) {
    console.writeErr(failure.hint.empty() ? "See " : " See ");
    console.writeErr(rules.programName);
    console.writeErr(" ");
    console.writeErr(kHelpOption);
    console.writeErr(".");
  }
  console.writeErr("\r\n");
}

// Writes part of the run's product to standard output, or ends the run: a list or an answer
// that did not arrive (a full disk, a reader gone) is a failed run.
void writeProduct(Console& console, std::string_view text) {
  std::string errorText;
  if (!console.writeProduct(text, errorText)) {
    failWithSystemError(kStandardOutputFailure, errorText);
  }
}

// Reads KVDATA.DAT through `read`. A run without -KV whose current directory holds no
// KVDATA.DAT (in any case) is most likely started outside the game's directory: its failure
// says how to name that directory.
template <typename Read>
auto readingTheGame(const CommandLine& commandLine, ReadingContext& reading, const PathRules& rules,
                    Read read) -> decltype(read()) {
  try {
    return read();
  } catch (const RunFailure& failure) {
    const std::string name = gameFileInfo(GameFile::gameData).name;
    if (commandLine.rawDirectory.empty() && reading.opened.names.empty() &&
        !reading.fileSystem.entryStatus(resolveDataPath(reading.fileSystem, {}, name)).exists()) {
      failWithHint(failure, "The current directory holds no " + name +
                                "; name the game's directory with " + kvOptionSpelling(rules) +
                                " kelvaro_dir.");
    }
    throw;
  }
}

// --traders: the traders the search would test, one line each. The list is the answer, so a
// quiet run prints it too.
void listTraders(const CommandLine& commandLine, Platform& platform, Console& console,
                 const PathRules& rules) {
  ReadingContext reading{platform.fileSystem,
                         console,
                         prepareDataDirectory(commandLine.rawDirectory, rules, platform.fileSystem),
                         {}};
  const std::vector<ListedTrader> traders =
      readingTheGame(commandLine, reading, rules, [&reading] { return readTraderList(reading); });
  for (const ListedTrader& trader : traders) {
    writeProduct(platform.console, traderListLine(trader));
  }
}

// The trader's game, read, and the report made from it once: what every output of a run and
// the answer of a question are made from.
struct TraderRun {
  OpenedDataFiles opened;  // the game files the reading opened, which no output may be
  RunReport report;
};

// Reading: KVDATA.DAT, then the five side files, one open file at a time; then the report.
TraderRun readTheTrader(const CommandLine& commandLine, Platform& platform, Console& console,
                        const PathRules& rules) {
  ReadingContext reading{platform.fileSystem,
                         console,
                         prepareDataDirectory(commandLine.rawDirectory, rules, platform.fileSystem),
                         {}};
  // Made to be read into: the sector and port blocks are read straight into their slots.
  const auto tables = std::make_unique<GameTables>(TableStart::toBeRead);
  const GameClock clock = readGameClock(platform.clock);
  UniverseTally tally;
  const TraderName traderName = traderNameFromArgument(commandLine.userName);
  const SettingsAndTrader game = readingTheGame(commandLine, reading, rules, [&] {
    return readGameData(reading, traderName, *tables, tally);
  });
  const TraderMatch& trader = game.trader;
  const TraderBitmaps bitmaps = readSideFiles(reading, trader.playerNumber, tally);
  console.writeOut("Player #" + std::to_string(trader.playerNumber) + ", corp #" +
                   std::to_string(trader.corpNumber) + "\r\n");
  const RunMoment moment{clock, platform.clock.localTime(clock.clockSeconds),
                         platform.clock.timeZone()};
  // The typed name as it was looked for: in the code page of the stored names.
  return {std::move(reading.opened),
          makeRunReport(moment, typedNameText(traderName), game, tally.stats(), *tables, bitmaps)};
}

// With --changes: the earlier export, read whole before any output is opened (so it may be the
// one the run's export replaces), and the changes since it added to the report.
void compareWithEarlier(const CommandLine& commandLine, Platform& platform, Console& console,
                        RunReport& report) {
  if (!commandLine.changesFileName.empty()) {
    const EarlierExport earlier =
        readEarlierExport(platform.fileSystem, console, commandLine.changesFileName);
    addChangesSince(earlier, commandLine.changesFileName, report);
  }
}

// The outputs the line names, in the order they are written: the capture first, then the typed
// export and the map, each only once the one before it is complete.
std::vector<OutputSink> outputSinks(const CommandLine& commandLine) {
  std::vector<OutputSink> sinks{captureOutput(commandLine.captureFileName)};
  if (!commandLine.jsonFileName.empty()) {
    sinks.push_back(exportOutput(commandLine.jsonFileName));
  }
  if (!commandLine.mapFileName.empty()) {
    sinks.push_back(commandLine.mapFormat == MapFormat::page ? pageOutput(commandLine.mapFileName)
                                                             : mapOutput(commandLine.mapFileName));
  }
  return sinks;
}

// The run after its command line: the answer of a long option, the list of the game's traders,
// the outputs of a run or the answer of a question. `console` is the platform's own, or the
// quiet one; answers and lists are printed even by a quiet run.
void runPhases(const CommandLine& commandLine, Platform& platform, Console& console,
               const PathRules& rules) {
  switch (commandLine.request) {
    case Request::help:
      writeProduct(platform.console, helpText(rules));
      return;
    case Request::version:
      writeProduct(platform.console, versionLine());
      return;
    case Request::traders:
      listTraders(commandLine, platform, console, rules);
      return;
    case Request::run: {
      TraderRun run = readTheTrader(commandLine, platform, console, rules);
      compareWithEarlier(commandLine, platform, console, run.report);
      // Every output is checked against the game files and the others before the first is
      // opened.
      RunOutputs(platform.fileSystem, run.opened, outputSinks(commandLine))
          .writeAll(run.report, console);
      console.writeOut("Done.\r\n");
      if (run.report.changes) {
        writeProduct(platform.console, changesText(*run.report.changes));
      }
      return;
    }
    case Request::question: {
      TraderRun run = readTheTrader(commandLine, platform, console, rules);
      compareWithEarlier(commandLine, platform, console, run.report);
      const Answer answer = answerOf(commandLine, run.report);
      writeProduct(platform.console, answer.text);
      // Why nothing was found follows the answer, as help for a person does.
      if (!answer.why.empty()) {
        platform.console.writeErr(kHintPrefix + answer.why + "\r\n");
      }
      return;
    }
  }
}

}  // namespace

void printBanner(Console& console) {
  console.setColours(ConsoleColour::lightRed, ConsoleColour::black);
  console.writeOut("\r\n\n");
  console.writeOut("                Welcome to\r\n");
  console.setColours(ConsoleColour::lightGreen, ConsoleColour::black);
  console.writeOut("          ORREL\r\n");
  console.writeOut(std::string("               Version ") + kVersionText + "\r\n");
  console.setColours(ConsoleColour::lightGrey, ConsoleColour::black);
  console.writeOut("\r\n");
}

std::string versionLine() { return std::string("ORREL ") + kVersionText + "\r\n"; }

int runOrrel(const ArgumentSource& arguments, Platform& platform, const PathRules& rules) {
  // Any allocation may fail, from the first argument to the last byte of an output: each ends
  // the run here, the one place that reports it, with the one message for it, never an abort.
  // Whatever the run opened is closed (and a replacement not yet in place removed) on the way.
  try {
    // The command line is scanned first, so that --quiet (met before any error) keeps the
    // banner back too; the banner still comes before anything else is printed, a failure of
    // the scan included.
    CommandLine commandLine;
    std::exception_ptr lineFailure;
    try {
      parseCommandLine(arguments(), rules, commandLine);
    } catch (...) {
      lineFailure = std::current_exception();
    }
    QuietConsole quietConsole(platform.console);
    Console& console = commandLine.quiet ? quietConsole : platform.console;
    printBanner(console);
    if (lineFailure) {
      std::rethrow_exception(lineFailure);
    }
    runPhases(commandLine, platform, console, rules);
  } catch (const RunFailure& failure) {
    report(platform.console, failure.report(), rules);
    return failure.report().exitStatus;
  } catch (const std::bad_alloc&) {
    platform.console.writeErr(kOutOfMemoryMessage);
    return kExitFailure;
  }
  return kExitSuccess;
}

int runOrrel(const std::vector<std::string>& arguments, Platform& platform,
             const PathRules& rules) {
  return runOrrel([&arguments] { return arguments; }, platform, rules);
}

}  // namespace orrel
