// The answer to V: the game's configuration from the settings block, the universe tallies and
// a timestamp in the game's calendar.
#pragma once

#include <cstdint>

#include "capture/capture_channel.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"
#include "stats/universe_stats.h"

namespace orrel {

// The moment of the run in the game's calendar, as the timestamp line shows it.
inline constexpr const char* kStatusTimestampFormat = "%I:%M:%S %p %a %b %d, %Y";

void writeStatusScreen(CaptureChannel& capture, const SettingsBytes& settings,
                       const UniverseStats& stats, std::int16_t dayNumber,
                       const GameCalendarTime& calendarTime);

}  // namespace orrel
