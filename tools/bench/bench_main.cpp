// The benchmark: how close a run of ORREL comes to the cost of its own system calls.
//
//   orrel_bench [--quick] [--pairs N] [--work DIRECTORY] ORREL_BINARY FLOOR_BINARY
//
// It writes the sample game and the maximal game into the work directory (default
// ./orrel-bench), records the I/O script of one run on each (capture to a file there, and to
// /dev/null), then starts ORREL and the I/O floor alternately, A B A B ..., after a warm-up,
// and prints for every case the median of the per-pair wall-time ratios ORREL / floor, their
// quartiles and range, and each one's peak resident memory. --quick makes a handful of pairs,
// to see that it works. It never fails on a time: only on a run that does not succeed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/game_clock.h"
#include "io_recorder.h"
#include "platform/clock.h"
#include "run/run.h"
#include "sample_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using orrel::bench::RecordingFileSystem;

// Runs a program with its standard output sent to a file, and waits for it to succeed.
void runTo(const std::vector<std::string>& argv, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " did not succeed");
  }
}

// The value at fraction q of sorted values (nearest rank).
double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

struct Case {
  const char* game;
  const char* target;
  fs::path gameDirectory;
  std::string capture;
};

void measure(const Case& c, const std::string& orrel, const std::string& floor,
             const fs::path& work, int warmUp, int pairs) {
  // One run in-process, to record the script the floor replays.
  orrel::FileSystem* const native = &orrel::nativeFileSystem();
  RecordingFileSystem recording(*native);
  orrel::bench::RecordingConsole console(recording);
  orrel::SystemClock clock;
  orrel::Platform platform{console, recording, clock};
  const std::vector<std::string> arguments = {orrel::sample::kSampleTrader, c.capture, "-KV",
                                              c.gameDirectory.string()};
  if (orrel::runOrrel(arguments, platform) != 0) {
    throw std::runtime_error(std::string("the run on the ") + c.game +
                             " game failed: " + console.err);
  }
  const fs::path script =
      work / (std::string(c.game) + (c.capture == "/dev/null" ? "-null" : "-file") + ".script");
  {
    std::ofstream out(script, std::ios::binary);
    const std::string bytes = recording.finish();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      throw std::runtime_error("cannot write " + script.string());
    }
  }

  // The pairs, started by the small timer (see pair_timer.cpp for why it is separate).
  std::vector<std::string> timer = {ORREL_PAIR_TIMER, std::to_string(warmUp), std::to_string(pairs),
                                    script.string(), orrel};
  timer.insert(timer.end(), arguments.begin(), arguments.end());
  timer.push_back("--");
  timer.push_back(floor);
  const fs::path results = script.string() + ".pairs";
  runTo(timer, results);

  std::vector<double> ratios;
  std::vector<double> orrelTimes;
  std::vector<double> floorTimes;
  std::vector<double> orrelPeaks;
  std::vector<double> floorPeaks;
  std::ifstream in(results);
  double orrelSeconds = 0;
  double floorSeconds = 0;
  long orrelKilobytes = 0;
  long floorKilobytes = 0;
  while (in >> orrelSeconds >> orrelKilobytes >> floorSeconds >> floorKilobytes) {
    ratios.push_back(orrelSeconds / floorSeconds);
    orrelTimes.push_back(orrelSeconds);
    floorTimes.push_back(floorSeconds);
    orrelPeaks.push_back(static_cast<double>(orrelKilobytes));
    floorPeaks.push_back(static_cast<double>(floorKilobytes));
  }
  if (ratios.size() != static_cast<std::size_t>(pairs)) {
    throw std::runtime_error("the timer's results in " + results.string() + " are incomplete");
  }
  // A peak varies a little from run to run with what the page cache holds: the median of the
  // peaks, and the largest.
  const double orrelPeak = quantile(orrelPeaks, 0.5);
  const double floorPeak = quantile(floorPeaks, 0.5);
  std::printf(
      "%-8s %-9s %6d %9.3f %9.3f %7.3f  %5.3f-%5.3f  %5.3f-%5.3f %5.0f/%-5.0f %5.0f/%-5.0f "
      "%+6.1f%%\n",
      c.game, c.target, pairs, quantile(orrelTimes, 0.5) * 1e3, quantile(floorTimes, 0.5) * 1e3,
      quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75), quantile(ratios, 0.0),
      quantile(ratios, 1.0), orrelPeak, quantile(orrelPeaks, 1.0), floorPeak,
      quantile(floorPeaks, 1.0), 100.0 * (orrelPeak - floorPeak) / floorPeak);
  std::fflush(stdout);
}

int usage() {
  std::fprintf(stderr,
               "usage: orrel_bench [--quick] [--pairs N] [--work DIRECTORY] ORREL_BINARY "
               "FLOOR_BINARY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 300;
  int warmUp = 20;
  fs::path work = "orrel-bench";
  std::vector<std::string> binaries;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--quick") {
      pairs = 5;
      warmUp = 1;
    } else if (arg == "--pairs" && k + 1 < argc) {
      pairs = std::max(1, std::atoi(argv[++k]));
    } else if (arg == "--work" && k + 1 < argc) {
      work = argv[++k];
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else {
      binaries.push_back(fs::absolute(arg).string());
    }
  }
  if (binaries.size() != 2) {
    return usage();
  }
  try {
    fs::create_directories(work);
    work = fs::absolute(work);
    orrel::SystemClock clock;
    const orrel::GameClock now = orrel::readGameClock(clock);
    const fs::path sampleGame = work / "sample";
    const fs::path maximalGame = work / "maximal";
    orrel::sample::buildSampleGame(now.dayNumber, now.minuteOfDay).writeTo(sampleGame);
    orrel::sample::buildMaximalGame(now.dayNumber, now.minuteOfDay).writeTo(maximalGame);
    const std::string onDisk = (work / "capture.cap").string();
    const Case cases[] = {{"maximal", "file", maximalGame, onDisk},
                          {"maximal", "/dev/null", maximalGame, "/dev/null"},
                          {"sample", "file", sampleGame, onDisk},
                          {"sample", "/dev/null", sampleGame, "/dev/null"}};
    std::printf(
        "Wall time per run (medians, ms), ratio ORREL / I/O floor per pair, peak RSS per run (KB, "
        "median/largest)\n");
    std::printf("%-8s %-9s %6s %9s %9s %7s  %-11s  %-11s %-11s %-11s %7s\n", "game", "capture",
                "pairs", "ORREL", "floor", "ratio", "quartiles", "range", "RSS ORREL", "RSS floor",
                "RSS +");
    for (const Case& c : cases) {
      measure(c, binaries[0], binaries[1], work, warmUp, pairs);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
