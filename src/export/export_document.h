// The typed export: everything the capture shows, as one JSON document for programs to read
// (schema/orrel-export.schema.json describes it). It is built from the same figures, scans and
// listings the screens are written from, so the two always agree.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "capture/avoided_sectors_listing.h"
#include "capture/deployment_scans.h"
#include "capture/port_listing.h"
#include "capture/status_figures.h"
#include "capture/warp_listing.h"
#include "gamedata/game_clock.h"

namespace orrel {

// The document's layout version; it changes whenever a key changes meaning or goes away.
inline constexpr int kExportFormatVersion = 1;

struct ExportFacts {
  // The run's one clock reading.
  GameClock clock;
  std::string timestamp;  // the status screen's timestamp text
  std::string localTime;  // the real local time, ISO 8601 with its offset
  std::optional<std::string> timeZone;
  // The trader; both names are bytes of the game's code page.
  std::string typedName;
  std::string storedName;
  std::int16_t playerNumber = 0;
  std::int16_t corpNumber = 0;
  // The screens.
  StatusFigures status;
  FighterScan fighterScan;
  MineScan mineScan;
  std::vector<int> avoidedSectors;
  std::vector<TravelledSector> travelledSectors;
  std::vector<PortReport> ports;
};

// The document's text: two-space indentation, keys in a fixed order, UTF-8, a final line feed.
std::string exportDocument(const ExportFacts& facts);

}  // namespace orrel
