// The five smaller files, read in this order after KVDATA.DAT: SHIPFILE.DAT, ALIENS.DAT and
// KVCORP.DAT whole, record by record; AVOIDS.DAT and TRAVELS.DAT only at the trader's record.
#pragma once

#include <cstdint>

#include "gamedata/data_file.h"
#include "gamedata/record_observer.h"
#include "gamedata/records.h"

namespace orrel {

struct TraderBitmaps {
  SectorBitmap avoidedSectors{};
  SectorBitmap travelledSectors{};
};

// Reads the five files, handing every record of the first three on; returns the trader's two
// bitmaps. Failures end the run with their messages.
TraderBitmaps readSideFiles(ReadingContext& context, std::int16_t playerNumber,
                            RecordObserver& observer);

}  // namespace orrel
