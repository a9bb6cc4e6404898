// Writes the sample game directory: orrel_make_sample [--maximal] DIRECTORY
// --maximal writes the largest capture a game can give instead, for measuring runs.
#include <cstdio>
#include <cstring>
#include <exception>

#include "gamedata/game_clock.h"
#include "platform/clock.h"
#include "sample_game.h"

int main(int argc, char** argv) {
  const bool maximal = argc == 3 && std::strcmp(argv[1], "--maximal") == 0;
  if (argc != 2 && !maximal) {
    std::fprintf(stderr, "usage: orrel_make_sample [--maximal] DIRECTORY\n");
    return 2;
  }
  const char* directory = argv[argc - 1];
  try {
    orrel::SystemClock clock;
    const orrel::GameClock now = orrel::readGameClock(clock);
    (maximal ? orrel::sample::buildMaximalGame(now.dayNumber, now.minuteOfDay)
             : orrel::sample::buildSampleGame(now.dayNumber, now.minuteOfDay))
        .writeTo(directory);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_make_sample: %s\n", error.what());
    return 1;
  }
  std::printf("Sample game written to %s (trader \"%s\")\n", directory,
              orrel::sample::kSampleTrader);
  return 0;
}
