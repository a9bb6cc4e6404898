// Everything a run shows the trader, worked out once from what the reading phase left
// (make_run_report.h): plain data that every output of the run (the capture, the typed export,
// the map) writes in its own form and never works out again.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_clock.h"
#include "report/deployment_scans.h"
#include "report/port_reports.h"
#include "report/status_figures.h"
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

struct RunReport;
struct WarpFacts;  // report/warp_facts.h

// Where a report keeps what its warps tell once warpFacts has worked it out. A copied or moved
// report starts with it empty and works it out anew from its own sectors, since what was made
// points into the report it was made from.
class WarpFactsRoom {
 public:
  WarpFactsRoom() noexcept;
  WarpFactsRoom(const WarpFactsRoom&) noexcept;
  WarpFactsRoom& operator=(const WarpFactsRoom&) noexcept;
  ~WarpFactsRoom();

 private:
  friend const WarpFacts& warpFacts(const RunReport& report);
  mutable std::unique_ptr<const WarpFacts> facts_;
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
  // What the warps above tell (the known space, the trade pairs, the sector graph): read through
  // warpFacts, which works it out on first use, so that a run that writes only the capture
  // never pays for it.
  WarpFactsRoom warpFactsRoom;
  // A run that compares with an earlier export: the changes, in the order they are printed.
  std::optional<std::vector<ChangeEntry>> changes;
};

}  // namespace orrel
