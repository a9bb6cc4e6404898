#include "run/run.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <optional>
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
#include "report/make_run_report.h"
#include "run/data_directory.h"
#include "run/questions.h"
#include "run/quiet_console.h"
#include "run/trader_list.h"
#include "run/version.h"
#include "stats/universe_stats.h"

namespace orrel {

namespace {

// Written piece by piece, so that reporting allocates nothing. The system error line ends in a
// bare line feed, as callers reading standard error expect; every other line in CR LF. The
// hint comes last, after every line the report has always had; after the usage line it points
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
  console.writeErr(failure.hint);
  if (failure.showUsage) {
    console.writeErr(failure.hint.empty() ? "See " : " See ");
    console.writeErr(rules.programName);
    console.writeErr(" ");
    console.writeErr(kHelpOption);
    console.writeErr(".");
  }
  console.writeErr("\r\n");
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
    std::string ignored;
    if (commandLine.rawDirectory.empty() && reading.opened.names.empty() &&
        !reading.fileSystem.exists(resolveDataPath(reading.fileSystem, {}, name), ignored)) {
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
    platform.console.writeOut(traderListLine(trader));
  }
}

// A question about the trader's known space, once the game is read: its answer on standard
// output (printed even by a quiet run), or the failure that says there is none.
void answerQuestion(const CommandLine& commandLine, const RunReport& report, Console& console) {
  const KnownSpace& space = *report.knownSpace;
  const std::vector<int>& sectors = commandLine.sectors;
  if (commandLine.request == Request::course) {
    const std::optional<std::vector<int>> found = course(space, sectors[0], sectors[1]);
    if (!found) {
      fail(noCourseMessage(sectors[0], sectors[1]));
    }
    console.writeOut(courseLine(*found, commandLine.quiet));
    return;
  }
  const std::vector<NearPort> near = portsNear(space, report.ports, sectors[0]);
  if (near.empty()) {
    console.writeOut(noNearPortLine(sectors[0]));
  }
  for (const NearPort& port : near) {
    console.writeOut(nearPortLine(port));
  }
}

// The run after its command line: the answer of a long option, the list of the game's
// traders, or the capture. `console` is the platform's own, or the quiet one.
void runPhases(const CommandLine& commandLine, Platform& platform, Console& console,
               const PathRules& rules) {
  FileSystem& fileSystem = platform.fileSystem;

  // The answers are printed even by a quiet run.
  switch (commandLine.request) {
    case Request::help:
      platform.console.writeOut(helpText(rules));
      return;
    case Request::version:
      platform.console.writeOut(versionLine());
      return;
    case Request::traders:
      listTraders(commandLine, platform, console, rules);
      return;
    case Request::run:
    case Request::course:
    case Request::portsNear:
      break;
  }
  const std::string dataDirectory =
      prepareDataDirectory(commandLine.rawDirectory, rules, fileSystem);
  // Made to be read into: the sector and port blocks are read straight into their slots.
  const auto tables = std::make_unique<GameTables>(TableStart::toBeRead);
  const GameClock clock = readGameClock(platform.clock);

  // Reading: KVDATA.DAT, then the five side files, one open file at a time.
  ReadingContext reading{fileSystem, console, dataDirectory, {}};
  UniverseTally tally;
  const TraderName traderName = traderNameFromArgument(commandLine.userName);
  const SettingsAndTrader game = readingTheGame(commandLine, reading, rules, [&] {
    return readGameData(reading, traderName, *tables, tally);
  });
  const TraderMatch& trader = game.trader;
  const TraderBitmaps bitmaps = readSideFiles(reading, trader.playerNumber, tally);
  console.writeOut("Player #" + std::to_string(trader.playerNumber) + ", corp #" +
                   std::to_string(trader.corpNumber) + "\r\n");

  // A question writes no file: it is answered from the report alone.
  if (isQuestion(commandLine.request)) {
    const RunMoment moment{clock, platform.clock.localTime(clock.clockSeconds),
                           platform.clock.timeZone()};
    RunReport report =
        makeRunReport(moment, typedNameText(traderName), game, tally.stats(), *tables, bitmaps);
    withKnownSpace(report);
    answerQuestion(commandLine, report, platform.console);
    return;
  }

  // The capture first; then the typed export and the map, each only once the one before it is
  // complete. Every output is checked against the game files and the others before the report
  // is made and the first is opened.
  std::vector<OutputSink> sinks{captureOutput(commandLine.captureFileName)};
  if (!commandLine.jsonFileName.empty()) {
    sinks.push_back(exportOutput(commandLine.jsonFileName));
  }
  if (!commandLine.mapFileName.empty()) {
    sinks.push_back(commandLine.mapFormat == MapFormat::page ? pageOutput(commandLine.mapFileName)
                                                             : mapOutput(commandLine.mapFileName));
  }
  // What the warps tell is worked out only for an output that shows it: never for the capture.
  const bool knownSpaceWanted = std::any_of(sinks.begin(), sinks.end(),
                                            [](const OutputSink& sink) { return sink.knownSpace; });
  RunOutputs outputs(fileSystem, reading.opened, std::move(sinks));
  // The report, made once: every output is written from it.
  const RunMoment moment{clock, platform.clock.localTime(clock.clockSeconds),
                         platform.clock.timeZone()};
  // The typed name as it was looked for: in the code page of the stored names.
  RunReport report =
      makeRunReport(moment, typedNameText(traderName), game, tally.stats(), *tables, bitmaps);
  if (knownSpaceWanted) {
    withKnownSpace(report);
  }

  outputs.writeAll(report, console);
  console.writeOut("Done.\r\n");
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
      scanCommandLine(arguments(), rules, commandLine);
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
