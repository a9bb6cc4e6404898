#include "run/run.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/text_format.h"
#include "capture/capture_channel.h"
#include "capture/computer_listings.h"
#include "capture/deployment_scans.h"
#include "capture/final_prompt.h"
#include "capture/status_screen.h"
#include "capture/trade_pairs.h"
#include "export/cp437.h"
#include "export/export_document.h"
#include "export/export_file.h"
#include "export/local_time.h"
#include "gamedata/game_clock.h"
#include "gamedata/game_data.h"
#include "gamedata/side_files.h"
#include "gamedata/trader_search.h"
#include "map/map_file.h"
#include "map/map_from_listings.h"
#include "map/svg_map.h"
#include "run/version.h"
#include "stats/port_regeneration.h"
#include "stats/universe_stats.h"

namespace orrel {

namespace {

std::unique_ptr<GameTables> allocateTables() {
  try {
    return std::make_unique<GameTables>();
  } catch (const std::bad_alloc&) {
    fail(kOutOfMemoryMessage);
  }
}

// Written piece by piece, so that reporting allocates nothing. The system error line ends in a
// bare line feed, as callers reading standard error expect; every other line in CR LF.
void report(Console& console, const FailureReport& failure) {
  console.writeErr(failure.message);
  if (!failure.systemError.empty()) {
    console.writeErr("          : ");
    console.writeErr(failure.systemError);
    console.writeErr("\n");
  }
  if (failure.showUsage) {
    console.writeErr(kUsageLine);
  }
}

// What the export holds: the run, the trader, and what each screen shows, from the same
// functions that the screens are written with.
ExportFacts exportFacts(const GameClock& clock, const std::tm& localTime, Clock& platformClock,
                        const std::string& userName, const TraderMatch& trader,
                        const SettingsBytes& settings, const UniverseStats& stats,
                        const GameTables& tables, const TraderBitmaps& bitmaps) {
  ExportFacts facts;
  facts.clock = clock;
  facts.timestamp = statusTimestamp(gameCalendarTime(localTime));
  facts.localTime = isoLocalTime(localTime, clock.clockSeconds);
  facts.timeZone = platformClock.timeZone();
  facts.typedName = userName;
  facts.storedName = trader.storedName;
  facts.playerNumber = trader.playerNumber;
  facts.corpNumber = trader.corpNumber;
  facts.status = statusFigures(settings, stats, clock.dayNumber);
  facts.fighterScan = scanFighters(tables.sectorTable, trader);
  facts.mineScan = scanMines(tables.sectorTable, trader);
  facts.avoidedSectors = avoidedSectorList(bitmaps.avoidedSectors);
  facts.travelledSectors = travelledSectorList(tables.sectorTable, bitmaps.travelledSectors);
  facts.ports = listedPorts(tables.sectorTable, tables.portTable, bitmaps.travelledSectors, trader);
  return facts;
}

void runPhases(const std::vector<std::string>& arguments, Platform& platform,
               const PathRules& rules) {
  Console& console = platform.console;
  FileSystem& fileSystem = platform.fileSystem;

  const CommandLine commandLine = parseCommandLine(
      arguments, rules,
      [&console](const std::string& argument) { return console.traderNameFromArgument(argument); });
  switch (commandLine.request) {
    case Request::help:
      console.writeOut(helpText(rules));
      return;
    case Request::version:
      console.writeOut(versionLine());
      return;
    case Request::run:
      break;
  }
  const std::string dataDirectory =
      prepareDataDirectory(commandLine.rawDirectory, rules, fileSystem);
  const std::unique_ptr<GameTables> tables = allocateTables();
  const GameClock clock = readGameClock(platform.clock);

  // Reading: KVDATA.DAT, then the five side files, one open file at a time.
  ReadingContext reading{fileSystem, console, dataDirectory, {}};
  UniverseTally tally;
  const GameDataRead game = readGameData(reading, commandLine.userName, *tables, tally);
  regeneratePortTable(tables->portTable, clock);
  const TraderMatch& trader = game.trader;
  const TraderBitmaps bitmaps = readSideFiles(reading, trader.playerNumber, tally);
  console.writeOut(formatText("Player #%d, corp #%d\r\n", trader.playerNumber, trader.corpNumber));

  // Writing: the screens in the order the trader would have typed their commands.
  std::unique_ptr<WriteFile> file =
      openCaptureFile(fileSystem, console, commandLine.captureFileName, reading.opened);
  CaptureChannel capture(*file);
  const std::tm localTime = platform.clock.localTime(clock.clockSeconds);
  writeStatusScreen(capture, game.settings, tally.stats(), clock.dayNumber,
                    gameCalendarTime(localTime));
  writeFighterScan(capture, tables->sectorTable, trader);
  writeMineScan(capture, tables->sectorTable, trader);
  writeComputerListings(capture, tables->sectorTable, tables->portTable, bitmaps, trader);
  writeFinalPrompt(capture);
  const FileIdentity captureIdentity = file->identity();
  closeCaptureFile(std::move(file));

  // The typed export and the map, only once the capture is complete.
  std::optional<FileIdentity> exportIdentity;
  if (!commandLine.jsonFileName.empty() || !commandLine.mapFileName.empty()) {
    const ExportFacts facts = exportFacts(clock, localTime, platform.clock, commandLine.userName,
                                          trader, game.settings, tally.stats(), *tables, bitmaps);
    if (!commandLine.jsonFileName.empty()) {
      exportIdentity = writeExportFile(fileSystem, console, commandLine.jsonFileName,
                                       exportDocument(facts), reading.opened, captureIdentity);
    }
    if (!commandLine.mapFileName.empty()) {
      const std::vector<TradePair> pairs = tradePairs(facts.travelledSectors, facts.ports);
      MapSources sources;
      sources.traderName = cp437ToDisplayUtf8(facts.storedName);
      sources.timestamp = facts.timestamp;
      sources.travelledSectors = &facts.travelledSectors;
      sources.ports = &facts.ports;
      sources.fighterScan = &facts.fighterScan;
      sources.mineScan = &facts.mineScan;
      sources.avoidedSectors = &facts.avoidedSectors;
      if (facts.status.stardockSector) {
        sources.stardockSector = *facts.status.stardockSector;
      }
      sources.tradePairs = &pairs;
      writeMapFile(fileSystem, console, commandLine.mapFileName, mapDocument(mapInput(sources)),
                   reading.opened, captureIdentity, exportIdentity);
    }
  }
  console.writeOut("Done.\r\n");
}

}  // namespace

void printBanner(Console& console) {
  console.setColours(ConsoleColour::lightRed, ConsoleColour::black);
  console.writeOut("\r\n\n");
  console.writeOut("                Welcome to\r\n");
  console.setColours(ConsoleColour::lightGreen, ConsoleColour::black);
  console.writeOut("          ORREL\r\n");
  console.writeOut(formatText("               Version %.2f\r\n", kVersion));
  console.setColours(ConsoleColour::lightGrey, ConsoleColour::black);
  console.writeOut("\r\n");
}

std::string versionLine() { return formatText("ORREL %.2f\r\n", kVersion); }

int runOrrel(const std::vector<std::string>& arguments, Platform& platform,
             const PathRules& rules) {
  // Any allocation may fail, from the first string to the last capture piece: each ends the run
  // with the one message for it, never an abort.
  try {
    printBanner(platform.console);
    runPhases(arguments, platform, rules);
  } catch (const RunFailure& failure) {
    report(platform.console, failure.report());
    return failure.report().exitStatus;
  } catch (const std::bad_alloc&) {
    platform.console.writeErr(kOutOfMemoryMessage);
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace orrel
