// Making the run's report from what the reading phase left: the settings and the trader that
// KVDATA.DAT gave, the universe tallies, the tables and the trader's bitmaps.
#pragma once

#include <string>

#include "gamedata/game_clock.h"
#include "gamedata/game_data.h"
#include "gamedata/side_files.h"
#include "report/run_report.h"
#include "stats/universe_stats.h"

namespace orrel {

// The timestamp as the status screen shows it, in the game's calendar.
std::string statusTimestamp(const GameCalendarTime& calendarTime);

// The report on the trader's view of the game at the run's moment (the tables as the files hold
// them; the listed ports' stocks brought up to that moment).
RunReport makeRunReport(const RunMoment& moment, const std::string& typedName,
                        const SettingsAndTrader& gameData, const UniverseStats& stats,
                        const GameTables& tables, const TraderBitmaps& bitmaps);

}  // namespace orrel
