// An export that an earlier run wrote, read back so that the present can be compared with it:
// what the trader then knew and owned, in the report's own terms.
//
// Only what the comparison needs is read, and only that must be there and of its type; any
// other key is passed over, so an export with more keys (or from before a key existed) still
// reads. What the warps and ports tell (the warps' states, the exploration, the trade pairs) is
// worked out again from them, as the run that wrote the file worked it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "report/deployment_scans.h"
#include "report/export_format.h"
#include "report/port_reports.h"
#include "report/status_figures.h"
#include "report/travel_lists.h"

namespace orrel {

// The largest file taken for an export: well above the largest one a game can give (every
// sector travelled with six warps, fighters, mines and a port, and the 3,000 trade pairs such
// warps allow at most: under 3 MiB; the maximal sample game's is 0.8 MB), so that reading stays
// bounded whatever the file is (a device that never ends, or a file of another kind).
inline constexpr std::size_t kEarlierExportMaxBytes = std::size_t{8} << 20;
// The deepest nesting of objects and arrays taken; an export nests five deep.
inline constexpr int kEarlierExportMaxDepth = 8;

// The settings that stay fixed while a game runs, which tell one game from another: its
// StarDock, its turns and starting values, and the day it began (the game day less the days
// it has been running, in the game's 16-bit days).
struct GameIdentity {
  std::int16_t turnsPerDay = 0;
  std::int16_t initialFighters = 0;
  std::int16_t initialCredits = 0;
  std::int16_t initialHolds = 0;
  std::optional<std::int16_t> stardockSector;
  std::int16_t firstDay = 0;
};

GameIdentity gameIdentity(const StatusFigures& status, std::int16_t dayNumber);

struct EarlierExport {
  std::string timestamp;  // the status screen's timestamp of that run
  std::int16_t dayNumber = 0;
  std::int16_t minuteOfDay = 0;
  std::string storedName;  // UTF-8, as the export holds it
  std::int16_t playerNumber = 0;
  GameIdentity game;
  // The scans as they were listed: counts, owners and modes; each toll the whole number that
  // was shown (the capture's "inf" as infinity), and the toll total as its line showed it.
  FighterScan fighterScan;
  MineScan mineScan;
  std::vector<int> avoidedSectors;
  std::vector<TravelledSector> travelledSectors;
  // The listed ports with their stocks of that moment and, where the export has them, their
  // stored stocks, capacities and last update.
  std::vector<PortReport> ports;
  bool storedPortStates = false;  // every listed port came with its stored state
};

// The export in `text`, from the file `fileName` (named in the failures). Fails with the
// message of the first thing that is wrong: not JSON (with its line and column), nested too
// deep, or not an export of this format (the key that is missing, or is not what an export
// holds there).
EarlierExport parseEarlierExport(std::string_view text, const std::string& fileName);

// Reads the file whole, saying so on the console once it is open ("Reading NAME", as for the
// game's files), and parses it. Fails when it does not open or cannot be read (with the
// system's reason) or is larger than kEarlierExportMaxBytes, before anything is parsed.
EarlierExport readEarlierExport(FileSystem& fileSystem, Console& console,
                                const std::string& fileName);

// Fails when the export is of another trader (naming the stored names and player numbers) or
// of another game (naming the first fixed setting that differs); returns when it is of this
// trader in this game.
void checkSameTraderAndGame(const EarlierExport& earlier, const std::string& fileName,
                            const std::string& storedName, std::int16_t playerNumber,
                            const GameIdentity& game);

}  // namespace orrel
