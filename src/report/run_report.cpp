/*
 * Gathers one run's settings, trader, tables and bitmaps into a RunReport, copying the plain
 * fields and leaving the rest to the scan and list functions. makeRunReport does not set
 * knownSpace. withKnownSpace adds it to a finished report, while knownSpaceOf works it out for a
 * report that lacks it and leaves that report unchanged.
 */
#include "report/run_report.h"

namespace orrel {

std::string statusTimestamp(const GameCalendarTime& calendarTime) {
  return formatGameTimestamp(kTimestampLineRoom, kStatusTimestampFormat, calendarTime);
}

RunReport makeRunReport(const RunMoment& moment, const std::string& typedName,
                        const SettingsAndTrader& gameData, const UniverseStats& stats,
                        const GameTables& tables, const TraderBitmaps& bitmaps) {
  const TraderMatch& trader = gameData.trader;
  RunReport report;
  report.moment = moment;
  report.timestamp = statusTimestamp(gameCalendarTime(moment.localTime));
  report.typedName = typedName;
  report.storedName = trader.storedName;
  report.playerNumber = trader.playerNumber;
  report.corpNumber = trader.corpNumber;
  report.status = statusFigures(gameData.settings, stats, moment.clock.dayNumber);
  report.fighterScan = scanFighters(tables.sectorTable, trader);
  report.mineScan = scanMines(tables.sectorTable, trader);
  report.avoidedSectors = avoidedSectorList(bitmaps.avoidedSectors);
  report.travelledSectors = travelledSectorList(tables.sectorTable, bitmaps.travelledSectors);
  report.ports =
      listedPorts(tables.sectorTable, tables.portTable, bitmaps.travelledSectors, trader);
  // Reads the two lists filled just above, so it must come after both.
  report.tradePairs = tradePairs(report.travelledSectors, report.ports);
  return report;
}

void withKnownSpace(RunReport& report) {
  // Built from the lists as they are now; a later change to either needs another call.
  report.knownSpace = knownSpace(report.travelledSectors, report.avoidedSectors);
}

const KnownSpace& knownSpaceOf(const RunReport& report, std::optional<KnownSpace>& room) {
  if (report.knownSpace) {
    return *report.knownSpace;
  }
  // emplace destroys what `room` held, so a reference from an earlier call with the same room ends
  // here.
  return room.emplace(knownSpace(report.travelledSectors, report.avoidedSectors));
}

}  // namespace orrel
