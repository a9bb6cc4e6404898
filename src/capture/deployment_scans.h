// The answers to G and K: the sectors holding the trader's or the trader's corporation's
// fighters (with their mode and tolls) and mines, with totals.
#pragma once

#include <cstdint>

#include "capture/capture_channel.h"
#include "gamedata/record_table.h"
#include "gamedata/trader_search.h"

namespace orrel {

enum class OwnerClass { none, personal, corporate };

// Personal when the word is the trader's number; corporate (tested second, so it wins) when the
// trader has a corporation and the word is its owner code.
OwnerClass ownerClass(std::int16_t ownerWord, const TraderMatch& trader);

void writeFighterScan(CaptureChannel& capture, const RecordTable& sectorTable,
                      const TraderMatch& trader);
void writeMineScan(CaptureChannel& capture, const RecordTable& sectorTable,
                   const TraderMatch& trader);

}  // namespace orrel
