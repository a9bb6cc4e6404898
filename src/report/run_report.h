// Everything a run shows the trader, worked out once from what the reading phase left: plain
// data that every output of the run (the capture, the typed export, the map) writes in its own
// form and never works out again.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_clock.h"
#include "gamedata/game_data.h"
#include "gamedata/record_table.h"
#include "gamedata/side_files.h"
#include "report/deployment_scans.h"
#include "report/port_reports.h"
#include "report/status_figures.h"
#include "report/trade_pairs.h"
#include "report/travel_lists.h"
#include "stats/universe_stats.h"

namespace orrel {

// The room the status screen's timestamp line is formed in: the capture's 128-byte line,
// terminator included. The longest timestamp leaves the line far inside it.
inline constexpr std::size_t kTimestampLineRoom = 128;
// The moment of the run in the game's calendar, as the timestamp line shows it.
inline constexpr const char* kStatusTimestampFormat = "%I:%M:%S %p %a %b %d, %Y";

// The moment of the run: its one clock reading, that instant's local time and the time-zone
// setting that gave it.
struct RunMoment {
  GameClock clock;
  std::tm localTime{};
  std::optional<std::string> timeZone;  // nothing: the system's own zone
};

struct RunReport {
  RunMoment moment;
  std::string timestamp;  // the status screen's timestamp, in the game's calendar
  // The trader: the name as typed (UTF-8), and as the record holds it (bytes of the names' code
  // page, which gamedata/trader_name.h decodes).
  std::string typedName;
  std::string storedName;
  std::int16_t playerNumber = 0;
  std::int16_t corpNumber = 0;
  // What the screens show, in the order the trader asks for them.
  StatusFigures status;
  FighterScan fighterScan;
  MineScan mineScan;
  std::vector<int> avoidedSectors;                // ascending
  std::vector<TravelledSector> travelledSectors;  // ascending, with their warps and ports
  std::vector<PortReport> ports;                  // the listed ports, ascending by sector
  std::vector<TradePair> tradePairs;              // from the warps and ports above
};

// The timestamp as the status screen shows it.
std::string statusTimestamp(const GameCalendarTime& calendarTime);

// The report on the trader's view of the game at the run's moment: from the settings and the
// trader that KVDATA.DAT gave, the universe tallies, the tables (ports already regenerated) and
// the trader's bitmaps.
RunReport makeRunReport(const RunMoment& moment, const std::string& typedName,
                        const SettingsAndTrader& gameData, const UniverseStats& stats,
                        const GameTables& tables, const TraderBitmaps& bitmaps);

}  // namespace orrel
