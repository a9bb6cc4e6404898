// The bytes of an earlier export, fuzzed: read on their own, then as the file that whole runs on
// one small game compare with (the question alone, and the daily command whose export replaces
// that very file). Whatever the bytes: no crash and no hang; the reading either gives an export
// or fails with one of the earlier export's messages, nothing else; a question writes nothing
// and prints its changes or that one message; the daily command either completes, leaving a
// fresh export in the file, or fails with the message and leaves the file as it was and no
// capture; and the game's files are never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orrel::fuzz {

// The name the earlier export is given in the runs.
inline constexpr const char* kEarlierExportName = "earlier.json";

// "" when every property holds, otherwise the first that does not.
std::string checkEarlierExportInput(const std::uint8_t* data, std::size_t size);

// Seeds: the small game's own export at the runs' clock, the same without the keys an older
// export lacks, and an export of the same trader in another game.
std::vector<std::pair<std::string, std::string>> earlierExportSeeds();

}  // namespace orrel::fuzz
