// A table of 126-byte record slots held in one block. Slot k starts at byte k * 126; slot 0 is
// never filled, so slot numbers match sector and port numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "gamedata/records.h"

namespace orrel {

// How a table's bytes start: all zero, or (for a table that one read fills straight after it is
// made) slot 0 zero and the other slots left as they come, for that read to overwrite; whatever
// the read does not bring is zeroed then (readSlots), so no byte is ever seen unset.
enum class TableStart { zeroed, toBeRead };

class RecordTable {
 public:
  explicit RecordTable(int slotCount, TableStart start = TableStart::zeroed)
      : size_(static_cast<std::size_t>(slotCount) * kRecordSize),
        bytes_(start == TableStart::zeroed
                   ? std::make_unique<std::uint8_t[]>(size_)
                   : std::make_unique_for_overwrite<std::uint8_t[]>(size_)) {
    std::memset(bytes_.get(), 0, kRecordSize);
  }

  int slotCount() const { return static_cast<int>(size_ / kRecordSize); }
  // The 126 bytes of slot k. Contract: 0 <= k < slotCount(); nothing is checked, so a number
  // from the game's files is brought into range first.
  std::uint8_t* slot(int k) { return bytes_.get() + static_cast<std::size_t>(k) * kRecordSize; }
  const std::uint8_t* slot(int k) const {
    return bytes_.get() + static_cast<std::size_t>(k) * kRecordSize;
  }

 private:
  std::size_t size_;
  std::unique_ptr<std::uint8_t[]> bytes_;
};

// The two tables that hold KVDATA.DAT's sectors (slots 1 to 1000) and ports (slots 1 to 400)
// for the whole run.
struct GameTables {
  GameTables() = default;
  explicit GameTables(TableStart start)
      : sectorTable(kSectorCount + 1, start), portTable(kPortCount + 1, start) {}
  RecordTable sectorTable{kSectorCount + 1};
  RecordTable portTable{kPortCount + 1};
};

}  // namespace orrel
