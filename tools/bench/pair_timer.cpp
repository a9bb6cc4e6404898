// Starts two programs alternately, A B A B ..., and prints each run's wall time and peak
// resident memory, one pair a line: "A-seconds A-kilobytes B-seconds B-kilobytes".
//
//   orrel_pair_timer WARM-UP PAIRS INPUT A [ARGUMENTS...] -- B [ARGUMENTS...]
//
// Every run reads standard input from INPUT and writes standard output to /dev/null; the
// warm-up pairs are run but not printed. A run that does not exit with 0 ends the timer with
// status 1. It is small and uses nothing from the C++ library on purpose: a child's peak
// memory includes the process it was started from, so the starter has to be far smaller than
// what it measures (orrel_bench, which prepares the runs, is not).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

struct Run {
  double seconds;
  long kilobytes;
};

bool runOnce(char** argv, const char* input, Run& run) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  timespec start{};
  timespec stop{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "orrel_pair_timer: cannot start %s: %s\n", argv[0],
                 std::strerror(spawned));
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    return false;
  }
  clock_gettime(CLOCK_MONOTONIC, &stop);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "orrel_pair_timer: %s did not succeed\n", argv[0]);
    return false;
  }
  run.seconds = static_cast<double>(stop.tv_sec - start.tv_sec) +
                static_cast<double>(stop.tv_nsec - start.tv_nsec) * 1e-9;
  run.kilobytes = usage.ru_maxrss;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int split = 0;
  for (int k = 5; k < argc; ++k) {
    if (std::strcmp(argv[k], "--") == 0) {
      split = k;
      break;
    }
  }
  if (argc < 7 || split == 0 || split + 1 >= argc) {
    std::fprintf(stderr,
                 "usage: orrel_pair_timer WARM-UP PAIRS INPUT A [ARGUMENTS...] -- B "
                 "[ARGUMENTS...]\n");
    return 2;
  }
  const long warmUp = std::strtol(argv[1], nullptr, 10);
  const long pairs = std::strtol(argv[2], nullptr, 10);
  const char* input = argv[3];
  argv[split] = nullptr;  // ends A's arguments; B's already end with argv's own terminator
  char** a = argv + 4;
  char** b = argv + split + 1;
  for (long k = 0; k < warmUp + pairs; ++k) {
    Run ra{};
    Run rb{};
    if (!runOnce(a, input, ra) || !runOnce(b, input, rb)) {
      return 1;
    }
    if (k >= warmUp) {
      std::printf("%.9f %ld %.9f %ld\n", ra.seconds, ra.kilobytes, rb.seconds, rb.kilobytes);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
