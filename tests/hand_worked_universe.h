// One small universe built to touch every branch of the capture, with its capture worked out by
// hand, for the whole runs that compare their outputs with it byte for byte.
//
// The universe, with the clock at 15:07:09 UTC on Friday 5 January 2024 (game day 13153,
// minute 907):
//   traders   record 1 (the settings block: in use because planets-per-sector is 2, fighters -1
//             from the local-display word), 5 Bob (corp 3, owner code -13), 6 Eve (corp 4,
//             alignment -1), 7 Kim (corp 3, fighters -20), 8 Old (not in use), 9 Solo (no corp)
//   sectors   1 Bob's defensive fighters, Bob's mines, port 1 (updated this minute)
//             2 corp toll fighters with 12,345 credits, -267 corp mines, port 2 (a day old)
//             3 Bob's toll fighters with no tolls, port 7 (updated in the future)
//             4 offensive, 5 an unknown mode, 6 Eve's fighters over port 3, 7 another corp's
//             over port 4, 8 owner -10 over port 10, 9 an owner but no fighters
//             10 and 11 tolls of 0.5 (shown as 0 each, summed to 1 before rounding)
//             12 Eve's mines, 13 a class-0 port, 14 port number 401, 15 a port never visited,
//             16 fighters with owner 0 over port 9, 17 Solo's fighters
//             999 and 1000 are tallied as ports: 999 adds 1,000 credits; 1000 holds corp mines
//   stream records 150 and 151 are tallied as sectors: 7 + 1 fighters, 3 mines, one port
//   port slots 399 and 400 are tallied as planets: a citadel and 11 fighters, then 4 fighters
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fixture/game_builder.h"
#include "platform/file_system.h"
#include "support/test_platform.h"

namespace orrel::hand_worked {

// The game day of the tests' default clock.
inline constexpr std::int16_t kToday = 13153;

inline std::string crlf(const std::string& text) { return testkit::onDisk(text); }

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

fixture::GameBuilder handWorkedUniverse(std::int16_t gameStartDay = kToday - 7);

// The status screen with the three rows that the clock and the game's age change.
std::string statusScreen(const std::string& daysRow, const std::string& stamp,
                         const std::string& tradersRow);

// Bob's fighter and mine scans, and his computer session.
extern const std::string kBobsScans;
std::string bobsListings();

// Bob's whole capture at the default clock, in UTC, as it is on disk.
std::string bobsCapture();

// A run over the universe written afresh into a temporary directory, in this process.
class HandWorkedRun : public ::testing::Test {
 protected:
  testkit::RunOutcome run(const std::string& trader,
                          fixture::GameBuilder game = handWorkedUniverse(),
                          std::int64_t clock = testkit::kDefaultClock,
                          const std::string& zone = "UTC0",
                          const std::vector<std::string>& moreArguments = {},
                          FileSystem* fileSystem = nullptr) {
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    std::vector<std::string> arguments{trader, capturePath(), "-KV", temp / "game"};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    return testkit::runInProcess(arguments, clock, zone, fileSystem);
  }
  std::string capturePath() const { return temp / "bob.cap"; }
  std::string capture() const {
    const std::vector<std::uint8_t> bytes = fixture::readFileBytes(capturePath());
    return {bytes.begin(), bytes.end()};
  }

  testkit::TempDirectory temp;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

}  // namespace orrel::hand_worked
