// A table of 126-byte record slots held in one zero-filled block. Slot k starts at byte
// k * 126; slot 0 is never filled, so slot numbers match sector and port numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/records.h"

namespace orrel {

class RecordTable {
 public:
  explicit RecordTable(int slotCount)
      : bytes_(static_cast<std::size_t>(slotCount) * kRecordSize, 0) {}

  int slotCount() const { return static_cast<int>(bytes_.size() / kRecordSize); }
  // The 126 bytes of slot k. Contract: 0 <= k < slotCount() (slot 0 is there, zero-filled);
  // nothing is checked, so a number from the game's files is brought into range first.
  std::uint8_t* slot(int k) { return bytes_.data() + static_cast<std::size_t>(k) * kRecordSize; }
  const std::uint8_t* slot(int k) const {
    return bytes_.data() + static_cast<std::size_t>(k) * kRecordSize;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The two tables that hold KVDATA.DAT's sectors (slots 1 to 1000) and ports (slots 1 to 400)
// for the whole run.
struct GameTables {
  RecordTable sectorTable{kSectorCount + 1};
  RecordTable portTable{kPortCount + 1};
};

}  // namespace orrel
