// A believable Kelvaro universe for trying ORREL out: a few dozen traders, some in corporations,
// a connected warp map over the 1000 sectors, ports of every class with stocks of different
// ages, fighters and mines, and one trader, "Mira Sol", with a history of travels.
#pragma once

#include <cstdint>

#include "fixture/game_builder.h"

namespace orrel::sample {

inline constexpr const char* kSampleTrader = "Mira Sol";

// today: the game day (days since 1 January 1988) on which the sample is made, so that the
// ports' last updates lie a few hours to a couple of weeks back.
fixture::GameBuilder buildSampleGame(std::int16_t today, std::int16_t minuteNow);

// The largest capture a game can give, for measuring a run: every sector travelled and
// avoided with six warps, the same trader's or corporation's fighters (in every mode, with
// tolls) and mines in every sector, and all 400 ports open, so every port is listed. Every
// trader slot is in use. The trader is kSampleTrader again.
fixture::GameBuilder buildMaximalGame(std::int16_t today, std::int16_t minuteNow);

// The smallest capture a game can give, the other end of the measure: kSampleTrader alone in
// the game, nothing travelled, avoided or deployed, no warps and no port open.
fixture::GameBuilder buildEmptyGame();

}  // namespace orrel::sample
