// Everything a run shows the trader, worked out once from what the reading phase left
// (make_run_report.h): plain data that every output of the run (the capture, the typed export,
// the map) writes in its own form and never works out again.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_clock.h"
#include "report/deployment_scans.h"
#include "report/known_space.h"
#include "report/port_reports.h"
#include "report/status_figures.h"
#include "report/trade_pairs.h"
#include "report/travel_lists.h"

namespace orrel {

// The moment of the run: its one clock reading, that instant's local time and the time-zone
// setting that gave it.
struct RunMoment {
  GameClock clock;
  std::tm localTime{};
  std::optional<std::string> timeZone;  // nothing: the system's own zone
};

// One change since an earlier export, as the console prints it, and the sector it concerns (0
// for a total or a line about the whole): what a run with --changes lists.
struct ChangeEntry {
  int sector = 0;
  std::string text;
};

struct RunReport {
  RunMoment moment;
  std::string timestamp;  // the status screen's timestamp, in the game's calendar
  // The trader: the name as typed, and the record's name decoded in the code page the search
  // and the console use (both UTF-8; a control code stays the character it is).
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
  // What the warps above tell of the universe, and the trade pairs along them: worked out only
  // for an output or a question that needs them (withKnownSpace), so that a run that writes
  // only the capture never pays for them.
  std::vector<TradePair> tradePairs;  // from the warps and ports above
  std::optional<KnownSpace> knownSpace;
  // A run that compares with an earlier export: the changes, in the order they are printed.
  std::optional<std::vector<ChangeEntry>> changes;
};

// The report's known space: its own when it has one, else worked out into `room`.
const KnownSpace& knownSpaceOf(const RunReport& report, std::optional<KnownSpace>& room);

}  // namespace orrel
