// The answer to V: the game's configuration from the settings block, the universe tallies and
// a timestamp in the game's calendar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "capture/capture_channel.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "stats/universe_stats.h"

namespace orrel {

// The moment of the run in the game's calendar, as the timestamp line shows it.
inline constexpr const char* kStatusTimestampFormat = "%I:%M:%S %p %a %b %d, %Y";
// The room the timestamp line is formed in: the capture's 128-byte line, terminator included.
inline constexpr std::size_t kTimestampLineRoom = 128;

// The time stamp alone, as the timestamp line shows it.
std::string statusTimestamp(const GameCalendarTime& calendarTime);

void writeStatusScreen(CaptureChannel& capture, const SettingsBytes& settings,
                       const UniverseStats& stats, std::int16_t dayNumber,
                       const GameCalendarTime& calendarTime);

}  // namespace orrel
