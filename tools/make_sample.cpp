// Writes the sample game directory: orrel_make_sample DIRECTORY
#include <cstdio>
#include <exception>

#include "gamedata/game_clock.h"
#include "platform/clock.h"
#include "sample_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orrel_make_sample DIRECTORY\n");
    return 2;
  }
  try {
    orrel::SystemClock clock;
    const orrel::GameClock now = orrel::readGameClock(clock);
    orrel::sample::buildSampleGame(now.dayNumber, now.minuteOfDay).writeTo(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_make_sample: %s\n", error.what());
    return 1;
  }
  std::printf("Sample game written to %s (trader \"%s\")\n", argv[1], orrel::sample::kSampleTrader);
  return 0;
}
