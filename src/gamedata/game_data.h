// KVDATA.DAT, the game's main file: a stream of 126-byte records read once, front to back.
//   stream 0-1        settings block (252 bytes), kept
//   stream 2-151      trader pass, one reused buffer
//   stream 152-1151   sector block, one read into sectorTable slots 1-1000
//   stream 1152-1551  port block, one read into portTable slots 1-400
//   stream 1552-1700  planet pass, one reused buffer
//   later records     not read
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/data_file.h"
#include "gamedata/reading_hand_offs.h"
#include "gamedata/record_table.h"
#include "gamedata/records.h"
#include "gamedata/trader_search.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

inline constexpr int kTraderPassLast = 151;
inline constexpr int kNameTestLast = 150;
inline constexpr int kPlanetPassCount = 149;
// The bytes of KVDATA.DAT that a run reads: records 0 to 1700.
inline constexpr std::size_t kGameDataBytes = 1701 * kRecordSize;

using SettingsBytes = std::array<std::uint8_t, SettingsBlock::size>;

// Reads KVDATA.DAT into settings and the two tables, finding userName on the way. `match` must
// come from startTraderSearch. Failures end the run with their messages.
void readGameData(FileSystem& fileSystem, Console& console, const std::string& dataDirectory,
                  const std::string& userName, SettingsBytes& settings, GameTables& tables,
                  TraderMatch& match, ReadingHandOffs& handOffs, OpenedDataFiles& opened);

}  // namespace orrel
