// What the readers show of each record as they read it, in reading order: an observer of the
// records, told of each at the point where it lies in its file. The readers know only where each
// record lies; what is done with it (the universe tallies) belongs to whoever implements these
// calls. Every call has a do-nothing default.
#pragma once

#include <cstdint>

#include "gamedata/record_table.h"

namespace orrel {

class RecordObserver {
 public:
  virtual ~RecordObserver() = default;
  // After "Reading KVDATA.DAT" and before its first read.
  virtual void beforeGameData() {}
  // Stream record 1: bytes 126 to 251 of the settings block.
  virtual void settingsRecordOne(const std::uint8_t* /*record*/) {}
  // Trader-pass record playerNumber (2 to 151), before the name test sees it.
  virtual void traderPassRecord(int /*playerNumber*/, const std::uint8_t* /*record*/) {}
  // Both table blocks are in, as read, before the planet pass.
  virtual void tablesLoaded(const RecordTable& /*sectorTable*/, const RecordTable& /*portTable*/) {}
  // Planet-pass record j (1 to 149).
  virtual void planetRecord(int /*planetNumber*/, const std::uint8_t* /*record*/) {}
  // SHIPFILE.DAT record playerNumber (0 to 151).
  virtual void shipRecord(int /*playerNumber*/, const std::uint8_t* /*record*/) {}
  // Every record of ALIENS.DAT and KVCORP.DAT (0 to 50).
  virtual void alienRecord(int /*recordNumber*/, const std::uint8_t* /*record*/) {}
  virtual void corpRecord(int /*recordNumber*/, const std::uint8_t* /*record*/) {}
};

}  // namespace orrel
