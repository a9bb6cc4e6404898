// The game's six data files, in the order a run reads them, with the shape of each: the one
// table that the readers, the game builder and the tests all take these facts from.
#pragma once

#include <array>
#include <cstddef>

#include "gamedata/records.h"

namespace orrel {

// Declared in reading order.
enum class GameFile { gameData, ships, aliens, corps, avoids, travels };

struct GameFileInfo {
  GameFile file;
  const char* name;  // the 8.3 name, as the game writes it
  std::size_t recordSize;
  // The records a run can read from the front of the file: KVDATA.DAT up to the planet pass;
  // the ship, alien and corporation files whole; in each bitmap file the record of any player
  // the search can find (0 to 150), of which only the trader's own is read.
  int recordsRead;
  // The message when the file cannot be opened; "%s" is the data directory and the name.
  const char* openFailure;

  std::size_t bytesRead() const { return recordSize * static_cast<std::size_t>(recordsRead); }
};

inline constexpr int kGameFileCount = 6;

inline constexpr std::array<GameFileInfo, kGameFileCount> kGameFiles = {{
    {GameFile::gameData, "KVDATA.DAT", kRecordSize, GameDataStream::recordsRead,
     "** ERROR ** Unable to open the KV data file, %s.\r\n"},
    {GameFile::ships, "SHIPFILE.DAT", ShipRecord::size, ShipRecord::count,
     "** ERROR ** Unable to open the trader's ship data file, %s.\r\n"},
    {GameFile::aliens, "ALIENS.DAT", AlienRecord::size, AlienRecord::count,
     "** ERROR ** Unable to open the alien data file, %s.\r\n"},
    {GameFile::corps, "KVCORP.DAT", CorpRecord::size, CorpRecord::count,
     "** ERROR ** Unable to open the corp data file, %s.\r\n"},
    {GameFile::avoids, "AVOIDS.DAT", kSectorBitmapSize, GameDataStream::lastNameTested + 1,
     "** ERROR ** Unable to open the avoids data file, %s.\r\n"},
    {GameFile::travels, "TRAVELS.DAT", kSectorBitmapSize, GameDataStream::lastNameTested + 1,
     "** ERROR ** Unable to open the travels data file, %s.\r\n"},
}};

static_assert(
    [] {
      for (std::size_t k = 0; k < kGameFiles.size(); ++k) {
        if (static_cast<std::size_t>(kGameFiles[k].file) != k) return false;
      }
      return true;
    }(),
    "kGameFiles lists the files in the order GameFile declares them");

// The file's place in the reading order, from 0.
inline constexpr int readingPosition(GameFile file) { return static_cast<int>(file); }

inline constexpr const GameFileInfo& gameFileInfo(GameFile file) {
  return kGameFiles[static_cast<std::size_t>(readingPosition(file))];
}

}  // namespace orrel
