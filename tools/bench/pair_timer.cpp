// Starts a few programs in turn, A B C A B C ..., and prints each run's wall time in seconds,
// one round a line: "A-seconds B-seconds C-seconds".
//
//   orrel_pair_timer WARM-UP ROUNDS INPUT A [ARGUMENTS...] [-- INPUT B [ARGUMENTS...]]...
//
// Each program reads standard input from its own INPUT and writes standard output to
// /dev/null; the warm-up rounds are run but not printed. A run that does not exit with 0 ends
// the timer with status 1. It is small and uses nothing from the C++ library on purpose, so
// that what it does between two runs stays the same and costs little (orrel_bench, which
// prepares the runs, is not small). Peak memory is metered apart (peak_meter.cpp).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

struct Program {
  const char* input;
  char** argv;
};

bool runOnce(const Program& program, double& seconds) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, program.input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  timespec start{};
  timespec stop{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.argv[0], &actions, nullptr, program.argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "orrel_pair_timer: cannot start %s: %s\n", program.argv[0],
                 std::strerror(spawned));
    return false;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    return false;
  }
  clock_gettime(CLOCK_MONOTONIC, &stop);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "orrel_pair_timer: %s did not succeed\n", program.argv[0]);
    return false;
  }
  seconds = static_cast<double>(stop.tv_sec - start.tv_sec) +
            static_cast<double>(stop.tv_nsec - start.tv_nsec) * 1e-9;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kMaxPrograms = 8;
  Program programs[kMaxPrograms];
  int count = 0;
  // Each group is INPUT PROGRAM [ARGUMENTS...]; a "--" ends it (becoming its terminator).
  for (int k = 3; k < argc && count < kMaxPrograms;) {
    if (k + 1 >= argc) {
      count = 0;
      break;
    }
    programs[count++] = {argv[k], argv + k + 1};
    while (k < argc && std::strcmp(argv[k], "--") != 0) {
      ++k;
    }
    if (k < argc) {
      argv[k++] = nullptr;
    }
  }
  if (count == 0) {
    std::fprintf(stderr,
                 "usage: orrel_pair_timer WARM-UP ROUNDS INPUT A [ARGUMENTS...] "
                 "[-- INPUT B [ARGUMENTS...]]...\n");
    return 2;
  }
  const long warmUp = std::strtol(argv[1], nullptr, 10);
  const long rounds = std::strtol(argv[2], nullptr, 10);
  for (long k = 0; k < warmUp + rounds; ++k) {
    double seconds[kMaxPrograms];
    for (int p = 0; p < count; ++p) {
      if (!runOnce(programs[p], seconds[p])) {
        return 1;
      }
    }
    if (k >= warmUp) {
      for (int p = 0; p < count; ++p) {
        std::printf(p == 0 ? "%.9f" : " %.9f", seconds[p]);
      }
      std::printf("\n");
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
