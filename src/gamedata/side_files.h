// The five smaller files, read in this order after KVDATA.DAT: SHIPFILE.DAT, ALIENS.DAT and
// KVCORP.DAT whole, record by record; AVOIDS.DAT and TRAVELS.DAT only at the trader's record.
#pragma once

#include <string>

#include "gamedata/data_file.h"
#include "gamedata/reading_hand_offs.h"
#include "gamedata/records.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel {

struct TraderBitmaps {
  SectorBitmap avoidedSectors{};
  SectorBitmap travelledSectors{};
};

TraderBitmaps readSideFiles(FileSystem& fileSystem, Console& console,
                            const std::string& dataDirectory, std::int16_t playerNumber,
                            ReadingHandOffs& handOffs, OpenedDataFiles& opened);

}  // namespace orrel
