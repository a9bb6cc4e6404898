// The benchmark: how close a run of ORREL comes to the cost of its own system calls.
//
//   orrel_bench [--quick] [--rounds N] [--work DIRECTORY] ORREL_BINARY FLOOR_BINARY
//
// It writes the maximal, the sample and the empty game into the work directory (default
// ./orrel-bench) and records the I/O scripts of one run on each (capture to a file there, and
// to /dev/null): the run's own, and its block form (io_recorder.h). Then it starts ORREL, the
// I/O floor replaying the run and the I/O floor making the block form in turn, A B C A B C ...,
// after a warm-up, and prints for every case the medians of the per-round wall-time ratios of
// ORREL to each floor, with their quartiles; then the exact peak memory of all three, and how
// time and memory grow from the empty to the maximal game; and how long --changes takes on the
// maximal game against a run with --json (the comparison reads the export such a run writes).
// --quick makes a handful of rounds,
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

// The meter's status on a system that cannot meter a run.
constexpr int kCannotMeter = 77;

// Runs a program with its standard output sent to a file, and waits for it to succeed (or to
// say that it cannot meter: that status is returned).
int runTo(const std::vector<std::string>& argv, const fs::path& output) {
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
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kCannotMeter)) {
    throw std::runtime_error(argv[0] + " did not succeed");
  }
  return WEXITSTATUS(status);
}

// The value at fraction q of sorted values (nearest rank).
double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

// Drops what the page cache holds of a program's file, so that every program measured starts
// from the same state: its pages read back by the runs themselves, as for any installed
// program, whatever wrote the file (a linker writing through a mapping leaves its pages cached
// in other units than reading does, and the kernel maps a fault's neighbours by those units).
void settlePageCache(const std::string& program) {
  const int fd = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fdatasync(fd) != 0 || ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
    std::fprintf(stderr, "orrel_bench: the page cache of %s stays as it is\n", program.c_str());
  }
  if (fd >= 0) {
    ::close(fd);
  }
}

// The programs each case compares, in the order the timer starts them.
enum Program { kOrrel, kReplayFloor, kBlockFloor, kProgramCount };
const char* const kProgramNames[kProgramCount] = {"ORREL", "replay floor", "block floor"};

struct Case {
  const char* game;
  const char* target;
  fs::path gameDirectory;
  std::string capture;
};

// An exact peak (peak_meter.cpp) over a few runs: the median and the largest, in KiB, and the
// part of the median run's peak that is the program's own file.
struct Peak {
  bool measured = false;
  double median = 0;
  double largest = 0;
  double fileBacked = 0;
};

struct Figures {
  std::vector<double> seconds[kProgramCount];
  Peak peaks[kProgramCount];
};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

Peak meter(const std::vector<std::string>& command, const std::string& input, int runs,
           const fs::path& results) {
  std::vector<std::string> argv = {ORREL_PEAK_METER, std::to_string(runs), input};
  argv.insert(argv.end(), command.begin(), command.end());
  Peak peak;
  if (runTo(argv, results) == kCannotMeter) {
    return peak;
  }
  std::vector<std::pair<double, double>> readings;
  std::ifstream in(results);
  double resident = 0;
  double fileBacked = 0;
  while (in >> resident >> fileBacked) {
    readings.emplace_back(resident, fileBacked);
  }
  if (readings.size() != static_cast<std::size_t>(runs)) {
    throw std::runtime_error("the meter's results in " + results.string() + " are incomplete");
  }
  std::sort(readings.begin(), readings.end());
  peak.measured = true;
  peak.median = readings[readings.size() / 2].first;
  peak.fileBacked = readings[readings.size() / 2].second;
  peak.largest = readings.back().first;
  return peak;
}

Figures measure(const Case& c, const std::string& orrel, const std::string& floor,
                const fs::path& work, int warmUp, int rounds, int meteredRuns) {
  // One run in-process, to record the scripts the floors replay.
  orrel::FileSystem* const native = &orrel::nativeFileSystem();
  RecordingFileSystem recording(*native);
  orrel::bench::IoScriptConsole console(recording);
  orrel::SystemClock clock;
  orrel::Platform platform{console, recording, clock};
  const std::vector<std::string> arguments = {orrel::sample::kSampleTrader, c.capture, "-KV",
                                              c.gameDirectory.string()};
  if (orrel::runOrrel(arguments, platform) != 0) {
    throw std::runtime_error(std::string("the run on the ") + c.game +
                             " game failed: " + console.err);
  }
  const std::string stem =
      (work / (std::string(c.game) + (c.capture == "/dev/null" ? "-null" : "-file"))).string();
  const std::string replayScript = stem + ".script";
  const std::string blockScript = stem + ".blocks";
  writeFile(replayScript, recording.finish());
  writeFile(blockScript, recording.finishBlocks());

  std::vector<std::string> orrelCommand = {orrel};
  orrelCommand.insert(orrelCommand.end(), arguments.begin(), arguments.end());
  const std::vector<std::string> commands[kProgramCount] = {orrelCommand, {floor}, {floor}};
  const std::string inputs[kProgramCount] = {"/dev/null", replayScript, blockScript};

  // The rounds, started by the small timer (see pair_timer.cpp for why it is separate).
  std::vector<std::string> timer = {ORREL_PAIR_TIMER, std::to_string(warmUp),
                                    std::to_string(rounds)};
  for (int p = 0; p < kProgramCount; ++p) {
    if (p > 0) {
      timer.push_back("--");
    }
    timer.push_back(inputs[p]);
    timer.insert(timer.end(), commands[p].begin(), commands[p].end());
  }
  const fs::path results = stem + ".rounds";
  runTo(timer, results);
  Figures figures;
  std::ifstream in(results);
  for (;;) {
    double round[kProgramCount];
    if (!(in >> round[0] >> round[1] >> round[2])) {
      break;
    }
    for (int p = 0; p < kProgramCount; ++p) {
      figures.seconds[p].push_back(round[p]);
    }
  }
  if (figures.seconds[kOrrel].size() != static_cast<std::size_t>(rounds)) {
    throw std::runtime_error("the timer's results in " + results.string() + " are incomplete");
  }
  for (int p = 0; p < kProgramCount; ++p) {
    figures.peaks[p] = meter(commands[p], inputs[p], meteredRuns, stem + ".peak");
  }
  return figures;
}

// The maximal game asked --changes against the export of a run with --json, and that run
// itself (capture on disk), in turn: per round, the question's time over the run's.
std::vector<double> changesOverJson(const std::string& orrel, const fs::path& game,
                                    const fs::path& work, int warmUp, int rounds) {
  const std::string trader = orrel::sample::kSampleTrader;
  const std::string earlier = (work / "earlier.json").string();
  const std::string capture = (work / "capture.cap").string();
  runTo({orrel, trader, capture, "-KV", game.string(), "--json", earlier, "--quiet"},
        work / "earlier.out");
  const std::vector<std::string> timer = {ORREL_PAIR_TIMER,
                                          std::to_string(warmUp),
                                          std::to_string(rounds),
                                          "/dev/null",
                                          orrel,
                                          trader,
                                          capture,
                                          "-KV",
                                          game.string(),
                                          "--json",
                                          (work / "export.json").string(),
                                          "--",
                                          "/dev/null",
                                          orrel,
                                          trader,
                                          "-KV",
                                          game.string(),
                                          "--changes",
                                          earlier};
  const fs::path results = work / "changes.rounds";
  runTo(timer, results);
  std::vector<double> ratios;
  std::ifstream in(results);
  for (double json = 0, changes = 0; in >> json >> changes;) {
    ratios.push_back(changes / json);
  }
  if (ratios.size() != static_cast<std::size_t>(rounds)) {
    throw std::runtime_error("the timer's results in " + results.string() + " are incomplete");
  }
  return ratios;
}

// Per round, ORREL's time over a floor's.
std::vector<double> ratios(const Figures& f, Program floor) {
  std::vector<double> r;
  for (std::size_t k = 0; k < f.seconds[kOrrel].size(); ++k) {
    r.push_back(f.seconds[kOrrel][k] / f.seconds[floor][k]);
  }
  return r;
}

void printTimes(const Case& c, const Figures& f) {
  const std::vector<double> replay = ratios(f, kReplayFloor);
  const std::vector<double> block = ratios(f, kBlockFloor);
  std::printf("%-8s %-9s %6zu %8.3f %8.3f %8.3f   %5.3f %5.3f-%5.3f   %5.3f %5.3f-%5.3f\n", c.game,
              c.target, f.seconds[kOrrel].size(), quantile(f.seconds[kOrrel], 0.5) * 1e3,
              quantile(f.seconds[kReplayFloor], 0.5) * 1e3,
              quantile(f.seconds[kBlockFloor], 0.5) * 1e3, quantile(replay, 0.5),
              quantile(replay, 0.25), quantile(replay, 0.75), quantile(block, 0.5),
              quantile(block, 0.25), quantile(block, 0.75));
}

void printPeaks(const Case& c, const Figures& f) {
  std::printf("%-8s %-9s", c.game, c.target);
  for (const Peak& peak : f.peaks) {
    if (peak.measured) {
      std::printf("  %5.0f/%-5.0f (%4.0f)", peak.median, peak.largest, peak.fileBacked);
    } else {
      std::printf("  %-18s", "n/a");
    }
  }
  const Peak& orrel = f.peaks[kOrrel];
  const Peak& replay = f.peaks[kReplayFloor];
  if (orrel.measured && replay.measured) {
    std::printf("  %+5.0f\n", orrel.median - replay.median);
  } else {
    std::printf("\n");
  }
}

// How a program's figures grow from the empty to the maximal game, for one capture target.
void printGrowth(const char* target, const Figures& empty, const Figures& maximal) {
  for (int p = 0; p < kProgramCount; ++p) {
    const double from = quantile(empty.seconds[p], 0.5) * 1e3;
    const double to = quantile(maximal.seconds[p], 0.5) * 1e3;
    std::printf("%-9s %-12s %8.3f -> %8.3f ms (%+7.3f)", target, kProgramNames[p], from, to,
                to - from);
    const Peak& a = empty.peaks[p];
    const Peak& b = maximal.peaks[p];
    if (a.measured && b.measured) {
      std::printf("   %5.0f -> %5.0f KiB (%+5.0f)\n", a.median, b.median, b.median - a.median);
    } else {
      std::printf("\n");
    }
  }
}

// The goals on the maximal game, each figure on a line of its own that the test command prints
// again, and a plain line for each goal missed. Never a failure: times on a shared machine are
// noisy, and a quick run has few rounds.
constexpr double kGoalOnDisk = 1.05;  // ORREL's time over the block floor's, capture on disk
constexpr double kGoalToNull = 1.10;  // the same with the capture to /dev/null
constexpr double kGoalChanges = 1.5;  // --changes over a run with --json

void printGoals(const Figures& onDisk, const Figures& toNull, const std::vector<double>& changes) {
  std::printf("\nGoals on the maximal game\n");
  const struct {
    const char* target;
    const Figures& figures;
    double goal;
  } targets[] = {{"capture on disk", onDisk, kGoalOnDisk},
                 {"capture to /dev/null", toNull, kGoalToNull}};
  std::vector<std::string> missed;
  for (const auto& t : targets) {
    const double block = quantile(ratios(t.figures, kBlockFloor), 0.5);
    const double replay = quantile(ratios(t.figures, kReplayFloor), 0.5);
    std::printf(
        "Maximal game, %s: ORREL/block floor %.3f, ORREL/replay floor %.3f (goal: %.2f of the "
        "block floor, %zu rounds)\n",
        t.target, block, replay, t.goal, t.figures.seconds[kOrrel].size());
    if (block > t.goal) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "Goal missed: the maximal game, %s, takes %.3f of the block floor's time "
                    "(goal %.2f)",
                    t.target, block, t.goal);
      missed.emplace_back(line);
    }
  }
  const Peak& orrel = onDisk.peaks[kOrrel];
  const Peak& replay = onDisk.peaks[kReplayFloor];
  const Peak& block = onDisk.peaks[kBlockFloor];
  if (orrel.measured && replay.measured && block.measured) {
    std::printf(
        "Maximal game, exact peak: ORREL %.0f KiB, replay floor %.0f KiB, block floor %.0f KiB "
        "(goal: no larger than the replay floor's)\n",
        orrel.median, replay.median, block.median);
    if (orrel.median > replay.median) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "Goal missed: the maximal game's exact peak is %.0f KiB above the replay "
                    "floor's",
                    orrel.median - replay.median);
      missed.emplace_back(line);
    }
  } else {
    std::printf("Maximal game, exact peak: not measured on this system\n");
  }
  const double changesRatio = quantile(changes, 0.5);
  std::printf(
      "Maximal game, --changes: %.3f of a run with --json, quartiles %.3f-%.3f (goal: %.2f, %zu "
      "rounds)\n",
      changesRatio, quantile(changes, 0.25), quantile(changes, 0.75), kGoalChanges, changes.size());
  if (changesRatio > kGoalChanges) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Goal missed: --changes on the maximal game takes %.3f of a run with --json "
                  "(goal %.2f)",
                  changesRatio, kGoalChanges);
    missed.emplace_back(line);
  }
  for (const std::string& line : missed) {
    std::printf("%s\n", line.c_str());
  }
}

// Each question on the maximal game beside a plain run (the capture to /dev/null), started in
// turn by the timer: per round the question's time over the plain run's, the median and
// quartiles, against the goal. A question reads what a run reads and writes one short answer.
constexpr double kGoalQuestion = 1.10;

void printQuestions(const std::string& orrel, const fs::path& game, const fs::path& work,
                    int warmUp, int rounds) {
  const std::vector<std::vector<std::string>> questions = {{"--course", "1", "138"},
                                                           {"--ports-near", "1", "--buys", "1"},
                                                           {"--frontier-near", "1"},
                                                           {"--pairs-near", "1", "--within", "20"}};
  const std::vector<std::string> plain = {
      orrel, orrel::sample::kSampleTrader, "/dev/null", "-KV", game.string(), "--quiet"};
  std::vector<std::string> timer = {ORREL_PAIR_TIMER, std::to_string(warmUp),
                                    std::to_string(rounds), "/dev/null"};
  timer.insert(timer.end(), plain.begin(), plain.end());
  for (const std::vector<std::string>& question : questions) {
    timer.insert(timer.end(), {"--", "/dev/null", orrel, orrel::sample::kSampleTrader, "-KV",
                               game.string(), "--quiet"});
    timer.insert(timer.end(), question.begin(), question.end());
  }
  const fs::path results = work / "maximal-questions.rounds";
  runTo(timer, results);
  std::vector<std::vector<double>> seconds(questions.size() + 1);
  std::ifstream in(results);
  for (bool more = true; more;) {
    for (std::vector<double>& program : seconds) {
      double value = 0;
      if (!(in >> value)) {
        more = false;
        break;
      }
      program.push_back(value);
    }
  }
  if (seconds.back().size() != static_cast<std::size_t>(rounds)) {
    throw std::runtime_error("the timer's results in " + results.string() + " are incomplete");
  }
  std::printf(
      "\nQuestions on the maximal game: per round the question's time over a plain run's "
      "(capture to\n/dev/null, median %.3f ms), median and quartiles\n",
      quantile(seconds[0], 0.5) * 1e3);
  std::vector<std::string> missed;
  for (std::size_t q = 0; q < questions.size(); ++q) {
    std::vector<double> ratio;
    for (std::size_t k = 0; k < seconds[0].size(); ++k) {
      ratio.push_back(seconds[q + 1][k] / seconds[0][k]);
    }
    std::string asked;
    for (const std::string& word : questions[q]) {
      asked += (asked.empty() ? "" : " ") + word;
    }
    const double median = quantile(ratio, 0.5);
    std::printf(
        "Maximal game, question %s: %.3f of a plain run (%.3f-%.3f; goal: %.2f, %zu "
        "rounds)\n",
        asked.c_str(), median, quantile(ratio, 0.25), quantile(ratio, 0.75), kGoalQuestion,
        ratio.size());
    if (median > kGoalQuestion) {
      missed.push_back("Goal missed: the maximal game's question " + asked + " takes " +
                       std::to_string(median) + " of a plain run's time");
    }
  }
  for (const std::string& line : missed) {
    std::printf("%s\n", line.c_str());
  }
}

int usage() {
  std::fprintf(stderr,
               "usage: orrel_bench [--quick] [--rounds N] [--work DIRECTORY] ORREL_BINARY "
               "FLOOR_BINARY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 300;
  int warmUp = 20;
  int meteredRuns = 7;
  fs::path work = "orrel-bench";
  std::vector<std::string> binaries;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--quick") {
      rounds = 5;
      warmUp = 1;
      meteredRuns = 1;
    } else if (arg == "--rounds" && k + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++k]));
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
    for (const std::string& program : binaries) {
      settlePageCache(program);
    }
    orrel::SystemClock clock;
    const orrel::GameClock now = orrel::readGameClock(clock);
    const fs::path maximalGame = work / "maximal";
    const fs::path sampleGame = work / "sample";
    const fs::path emptyGame = work / "empty";
    orrel::sample::buildMaximalGame(now.dayNumber, now.minuteOfDay).writeTo(maximalGame);
    orrel::sample::buildSampleGame(now.dayNumber, now.minuteOfDay).writeTo(sampleGame);
    orrel::sample::buildEmptyGame().writeTo(emptyGame);
    const std::string onDisk = (work / "capture.cap").string();
    const Case cases[] = {{"maximal", "file", maximalGame, onDisk},
                          {"maximal", "/dev/null", maximalGame, "/dev/null"},
                          {"sample", "file", sampleGame, onDisk},
                          {"sample", "/dev/null", sampleGame, "/dev/null"},
                          {"empty", "file", emptyGame, onDisk},
                          {"empty", "/dev/null", emptyGame, "/dev/null"}};
    constexpr std::size_t kCases = std::size(cases);
    std::printf(
        "Wall time per run (medians, ms), and per round the ratio of ORREL's time to each floor's\n"
        "(median, quartiles). The replay floor makes the run's own reads; the block floor reads\n"
        "the same bytes in as few reads as the job needs. Both make the same writes.\n");
    std::printf("%-8s %-9s %6s %8s %8s %8s   %-17s   %-17s\n", "game", "capture", "rounds", "ORREL",
                "replay", "block", "ORREL/replay", "ORREL/block");
    Figures figures[kCases];
    for (std::size_t k = 0; k < kCases; ++k) {
      figures[k] = measure(cases[k], binaries[0], binaries[1], work, warmUp, rounds, meteredRuns);
      printTimes(cases[k], figures[k]);
      std::fflush(stdout);
    }
    std::printf(
        "\nExact peak memory (KiB, the median/largest of %d metered runs; in brackets the part\n"
        "that is the program's own file), and ORREL's peak less the replay floor's\n",
        meteredRuns);
    std::printf("%-8s %-9s  %-18s  %-18s  %-18s  %5s\n", "game", "capture", "ORREL", "replay floor",
                "block floor", "+");
    for (std::size_t k = 0; k < kCases; ++k) {
      printPeaks(cases[k], figures[k]);
    }
    std::printf("\nFrom the empty to the maximal game (medians)\n");
    printGrowth("file", figures[4], figures[0]);
    printGrowth("/dev/null", figures[5], figures[1]);
    printGoals(figures[0], figures[1],
               changesOverJson(binaries[0], maximalGame, work, warmUp, rounds));
    printQuestions(binaries[0], maximalGame, work, warmUp, rounds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrel_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
