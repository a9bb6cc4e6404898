// Writes the sample game directory: orrel_make_sample [--maximal] DIRECTORY
// --maximal writes the largest capture a game can give instead, for measuring runs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "gamedata/game_clock.h"
#include "platform/clock.h"
#include "sample_game.h"

namespace {

// The help, with the sample's trader named twice.
constexpr const char* kUsage =
    "Usage: orrel_make_sample [--maximal] DIRECTORY\n"
    "\n"
    "Writes a small Kelvaro game, its six data files, into DIRECTORY (made if\n"
    "missing), for trying ORREL out; its trader is \"%s\":\n"
    "\n"
    "  orrel_make_sample sample && orrel \"%s\" sample.cap -KV sample\n"
    "\n"
    "  --maximal  write the largest capture a game can give instead (every sector\n"
    "             travelled, every port listed), for measuring runs\n"
    "  --help     show this help and exit\n"
    "\n"
    "The ports' stocks were last brought up to date a few hours to a couple of\n"
    "weeks before the day the game is made: today, or the day SOURCE_DATE_EPOCH\n"
    "(seconds since 1970, UTC) names, so that a build that sets it writes the\n"
    "same files every time.\n";

// The moment the game is made at: SOURCE_DATE_EPOCH when it holds a whole number, else now.
std::optional<std::int64_t> sourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') {
    return std::nullopt;
  }
  return seconds;
}

void printUsage(std::FILE* stream) {
  std::fprintf(stream, kUsage, orrel::sample::kSampleTrader, orrel::sample::kSampleTrader);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    printUsage(stdout);
    return 0;
  }
  const bool maximal = argc == 3 && std::strcmp(argv[1], "--maximal") == 0;
  // An option where the directory belongs is a mistake, never a directory's name.
  if ((argc != 2 && !maximal) || argv[argc - 1][0] == '-' || argv[argc - 1][0] == '\0') {
    printUsage(stderr);
    return 2;
  }
  const char* directory = argv[argc - 1];
  try {
    orrel::SystemClock clock;
    const std::optional<std::int64_t> fixed = sourceDateEpoch();
    const orrel::GameClock now = fixed ? orrel::gameClockAt(*fixed) : orrel::readGameClock(clock);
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
