// The fixed layouts of the game's six data files, as byte offsets into a record buffer.
//
// Every record is read whole into a byte buffer and its fields are decoded in place with the
// helpers of coding.h; the members below are offsets (or sizes and counts), never storage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orrel {

// Word k of a field that holds several words in a row (warps, stocks, capacities, trade signs).
inline constexpr std::size_t wordAt(std::size_t field, int k) {
  return field + 2 * static_cast<std::size_t>(k);
}

// KVDATA.DAT is a flat stream of 126-byte records.
inline constexpr std::size_t kRecordSize = 126;
inline constexpr int kSectorCount = 1000;
// Whether a number (a warp's, as the files hold it) names a sector: 1 to kSectorCount.
inline constexpr bool namesSector(int number) { return number >= 1 && number <= kSectorCount; }
inline constexpr int kPortCount = 400;

// A player number is a trader's index: its stream record in KVDATA.DAT (1 is the second half of
// the settings block, 2 to 150 the traders the search can find) and the number of its records
// in SHIPFILE.DAT, AVOIDS.DAT and TRAVELS.DAT.
//
// Where the parts of KVDATA.DAT lie, as stream record indexes (record k at byte k * 126).
struct GameDataStream {
  static constexpr int settingsRecords = 2;  // records 0 and 1: the settings block
  static constexpr int firstTrader = 2;      // the trader pass: records 2 to lastTrader
  static constexpr int lastTrader = 151;
  static constexpr int lastNameTested = 150;  // the last trader-pass record the search tests
  static constexpr int firstSector = 152;     // the sector block: sectors 1 to 1000
  static constexpr int firstPort = firstSector + kSectorCount;  // the port block: ports 1 to 400
  static constexpr int firstPlanet = firstPort + kPortCount;    // the planet pass: planets 1 to 149
  static constexpr int planetCount = 149;
  static constexpr int recordsRead = firstPlanet + planetCount;  // later records are not read

  static constexpr int sectorRecord(int sector) { return firstSector - 1 + sector; }
  static constexpr int portRecord(int port) { return firstPort - 1 + port; }
  static constexpr int planetRecord(int planet) { return firstPlanet - 1 + planet; }
};

// Records 0 and 1 of KVDATA.DAT: the game's settings. Bytes 126 to 251 are also stream
// record 1, which the tallies read as a trader record.
struct SettingsBlock {
  static constexpr std::size_t size = 252;
  static constexpr std::size_t stardockSector = 90;
  static constexpr std::size_t photonWaveSeconds = 108;
  static constexpr std::size_t stardockPresent = 110;
  static constexpr std::size_t shipsPerFedSector = 112;
  static constexpr std::size_t gameStartDay = 210;
  static constexpr std::size_t turnsPerDay = 214;
  static constexpr std::size_t tradersPerCorp = 218;
  static constexpr std::size_t localDisplayOff = 220;
  static constexpr std::size_t initialFighters = 222;
  static constexpr std::size_t initialCredits = 224;
  static constexpr std::size_t initialHolds = 226;
  static constexpr std::size_t inactiveDays = 228;
  static constexpr std::size_t planetsPerSector = 236;
};

using SettingsBytes = std::array<std::uint8_t, SettingsBlock::size>;

struct TraderRecord {
  static constexpr std::size_t size = kRecordSize;
  static constexpr std::size_t name = 42;  // counted string: length byte, then the characters
  static constexpr std::size_t fighters = 94;
  static constexpr std::size_t corpNumber = 106;
  static constexpr std::size_t inUse = 110;
  static constexpr std::size_t alignment = 116;
};

struct SectorRecord {
  static constexpr std::size_t size = kRecordSize;
  static constexpr std::size_t warps = 84;  // six words; the list ends at the first 0
  static constexpr int warpCount = 6;
  static constexpr std::size_t portNumber = 96;
  static constexpr std::size_t fighters = 104;
  static constexpr std::size_t mineOwner = 106;
  static constexpr std::size_t mines = 108;
  static constexpr std::size_t fighterOwner = 110;
  static constexpr std::size_t fighterMode = 118;
  static constexpr std::size_t tollCredits = 120;  // Real6
};

// The modes a sector's fighters can be set to (SectorRecord::fighterMode).
struct FighterMode {
  static constexpr std::int16_t defensive = 0;
  static constexpr std::int16_t toll = 1;
  static constexpr std::int16_t offensive = 2;
};

struct PortRecord {
  static constexpr std::size_t size = kRecordSize;
  static constexpr std::size_t classCode = 84;
  static constexpr std::size_t lastUpdateDay = 86;
  static constexpr std::size_t stock = 88;         // three words, products 0 to 2
  static constexpr std::size_t capacityTens = 94;  // three words
  static constexpr std::size_t tradeSign = 100;    // three words
  static constexpr std::size_t active = 110;
  static constexpr std::size_t lastUpdateMinute = 114;
  static constexpr std::size_t credits = 120;  // Real6
  static constexpr int productCount = 3;
};

struct PlanetRecord {
  static constexpr std::size_t size = kRecordSize;
  static constexpr std::size_t fighters = 108;
  static constexpr std::size_t citadelLevel = 110;
  static constexpr std::size_t kind = 112;
};

// SHIPFILE.DAT: 152 records of 115 bytes, record j belonging to trader j.
struct ShipRecord {
  static constexpr std::size_t size = 115;
  static constexpr int count = 152;
  static constexpr std::size_t mines = 93;  // a word at an odd offset
};

// ALIENS.DAT: 51 records of 76 bytes; record 0 is read and passed over.
struct AlienRecord {
  static constexpr std::size_t size = 76;
  static constexpr int count = 51;
  static constexpr std::size_t inUse = 52;
  static constexpr std::size_t alignment = 68;
};

// KVCORP.DAT: 51 records of 110 bytes; record 0 is read and passed over.
struct CorpRecord {
  static constexpr std::size_t size = 110;
  static constexpr int count = 51;
  static constexpr std::size_t name = 84;  // counted string
};

// AVOIDS.DAT and TRAVELS.DAT: one 132-byte bitmap per trader, record k at byte k * 132.
// Sector s (1 to 1000) is bit (s - 1) % 8 of byte (s - 1) / 8; bytes 125 to 131 are unused.
inline constexpr std::size_t kSectorBitmapSize = 132;
using SectorBitmap = std::array<std::uint8_t, kSectorBitmapSize>;

// Whether the bitmap marks a sector. Contract: 1 <= sector <= kSectorCount; there is no sector 0
// (it would name the bit before the first), and a sector number from the game's files is
// brought into range first.
inline bool sectorMarked(const SectorBitmap& bitmap, int sector) {
  const int bit = sector - 1;
  return ((bitmap[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) != 0;
}

}  // namespace orrel
