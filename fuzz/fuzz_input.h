// How one fuzz input becomes a game directory, a trader name and a clock, so that any bytes at
// all make a whole run:
//
//   the trader name   the bytes before the first line feed (all of them when there is none),
//                     cut at the first NUL, at most 64 kept
//   3 bytes           the shape of each data file, three bits a file, KVDATA.DAT in the low
//                     bits, then SHIPFILE.DAT, ALIENS.DAT, KVCORP.DAT, AVOIDS.DAT, TRAVELS.DAT:
//                     0 the bytes as given, 1 the bytes then zeros up to the length a run
//                     reads, 2 the bytes repeated up to that length, 3 patches (below),
//                     4 to 7 no such file
//   1 byte            options: bit 0 names the capture after a game file (TRAVELS.DAT),
//                     bit 1 stores the files under lower-case names, bit 2 leaves out -KV and
//                     puts the files in the current directory, bits 3 and 4 pick the time
//                     zone (kTimeZones), bit 5 names the typed export after a game file
//                     (KVCORP.DAT), bit 6 puts the export's option first on the line
//   4 bytes           signed little-endian minutes added to the run's clock
//   six times         three bytes of little-endian length, then the file's bytes (fewer
//                     when the input ends first)
//
// Patches keep a whole file's worth of records in a few bytes, where a mutation of an offset
// or a length moves a field or cuts the file: three bytes of little-endian file length (at most
// kPatchedLengthLimit; the file starts as that many zeros), then patches, each three bytes of
// little-endian offset, one byte of count and that many bytes. What falls beyond the file's
// length is dropped.
//
// Missing header bytes count as zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_files.h"

namespace orrel::fuzz {

// The files in reading order, as the table of game files gives them; shapes 1 and 2 fill a
// file up to the bytes a run can read of it.
inline constexpr int kFileCount = kGameFileCount;
inline const char* fileName(int k) { return kGameFiles[static_cast<std::size_t>(k)].name; }
inline std::size_t readLength(int k) { return kGameFiles[static_cast<std::size_t>(k)].bytesRead(); }

// UTC, a half-hour zone east, a zone past midnight from the default clock, and one with
// daylight saving.
inline constexpr const char* kTimeZones[] = {"UTC0", "IST-5:30", "AEST-10",
                                             "EST5EDT,M3.2.0,M11.1.0"};

inline constexpr std::size_t kPatchedLengthLimit = 1 << 20;

enum class FileShape : std::uint8_t {
  asGiven = 0,
  zeroPadded = 1,
  repeated = 2,
  patched = 3,
  absent = 4
};

// Patches that make `file` from zeros: a shape-3 file's given bytes.
std::vector<std::uint8_t> patchesFor(const std::vector<std::uint8_t>& file);

struct FuzzCase {
  std::string traderName;
  std::array<FileShape, kFileCount> shapes{};
  std::array<std::vector<std::uint8_t>, kFileCount> given;  // the bytes before shaping
  bool captureIsGameFile = false;
  bool lowerCaseNames = false;
  bool currentDirectory = false;
  int timeZone = 0;  // an index into kTimeZones
  bool exportIsGameFile = false;
  bool exportOptionFirst = false;
  std::int32_t clockShiftMinutes = 0;

  // The file as the run finds it; nullopt when it is absent.
  std::optional<std::vector<std::uint8_t>> shapedFile(int k) const;
};

FuzzCase decodeFuzzInput(const std::uint8_t* data, std::size_t size);
// The input that decodes to `fuzzCase` (its name must hold no line feed or NUL).
std::vector<std::uint8_t> encodeFuzzInput(const FuzzCase& fuzzCase);

}  // namespace orrel::fuzz
