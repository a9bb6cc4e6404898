#include "report/make_run_report.h"

#include "gamedata/trader_name.h"

namespace orrel {

namespace {

// The room the timestamp is formed in: the status screen's 128-byte line, terminator included.
// The longest timestamp leaves the line far inside it.
constexpr std::size_t kTimestampLineRoom = 128;
// The moment of the run in the game's calendar, as the timestamp line shows it.
constexpr const char* kStatusTimestampFormat = "%I:%M:%S %p %a %b %d, %Y";

}  // namespace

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
  report.storedName = textOfStoredName(trader.storedName);
  report.playerNumber = trader.playerNumber;
  report.corpNumber = trader.corpNumber;
  report.status = statusFigures(gameData.settings, stats, moment.clock.dayNumber);
  report.fighterScan = scanFighters(tables.sectorTable, trader);
  report.mineScan = scanMines(tables.sectorTable, trader);
  report.avoidedSectors = avoidedSectorList(bitmaps.avoidedSectors);
  report.travelledSectors = travelledSectorList(tables.sectorTable, bitmaps.travelledSectors);
  report.ports = listedPorts(tables.sectorTable, tables.portTable, bitmaps.travelledSectors, trader,
                             moment.clock);
  return report;
}

}  // namespace orrel
