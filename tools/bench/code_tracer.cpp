// Lists what a run of a static program executes, natively, instruction by instruction (Linux,
// x86-64 and AArch64), so that the release link can put those functions side by side
// (tools/bench/link_order.sh).
//
//   orrel_code_tracer PROGRAM [ARGUMENTS...] > ADDRESSES
//
// Prints every distinct address the program executed inside its own text, in increasing order,
// one hexadecimal address a line; the program's standard output goes to /dev/null. It
// single-steps the program, so it is slow (tens of microseconds an instruction), and it is a
// measuring tool only: nothing of it is in ORREL.
//
// Why natively and not under an emulator: the C library picks its string functions for the
// processor it runs on, and a static program sets up the kernel's vDSO at its start; an
// emulator shows neither as the real processor runs them.
#include <elf.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// The instruction pointer of a stopped child; false where this tool cannot read it.
bool instructionPointer(pid_t child, unsigned long long& at) {
#if defined(__x86_64__) || defined(__aarch64__)
  user_regs_struct registers{};
  iovec data{&registers, sizeof registers};
  if (::ptrace(PTRACE_GETREGSET, child, NT_PRSTATUS, &data) != 0) {
    return false;
  }
#if defined(__x86_64__)
  at = registers.rip;
#else
  at = registers.pc;
#endif
  return true;
#else
  (void)child;
  (void)at;
  return false;
#endif
}

// The executable mappings of the child's own program file: [low, high).
bool programText(pid_t child, const char* program, unsigned long long& low,
                 unsigned long long& high) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/maps", static_cast<int>(child));
  std::FILE* maps = std::fopen(path, "r");
  if (maps == nullptr) {
    return false;
  }
  char real[4096];
  if (::realpath(program, real) == nullptr) {
    std::fclose(maps);
    return false;
  }
  low = ~0ull;
  high = 0;
  char line[8192];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long long from = 0;
    unsigned long long to = 0;
    char permissions[8] = {};
    if (std::sscanf(line, "%llx-%llx %7s", &from, &to, permissions) == 3 && permissions[2] == 'x' &&
        std::strstr(line, real) != nullptr) {
      low = from < low ? from : low;
      high = to > high ? to : high;
    }
  }
  std::fclose(maps);
  return high > low;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orrel_code_tracer PROGRAM [ARGUMENTS...] > ADDRESSES\n");
    return 2;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open("/dev/null", O_WRONLY);
    if (out < 0 || ::dup2(out, 1) < 0 || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      ::_exit(126);
    }
    ::execv(argv[1], argv + 1);
    ::_exit(127);
  }
  int status = 0;
  // Stopped at the start of the new program.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    std::fprintf(stderr, "orrel_code_tracer: cannot start %s\n", argv[1]);
    return 1;
  }
  unsigned long long low = 0;
  unsigned long long high = 0;
  if (!programText(child, argv[1], low, high)) {
    std::fprintf(stderr, "orrel_code_tracer: cannot find the text of %s\n", argv[1]);
    ::kill(child, SIGKILL);
    return 1;
  }
  std::set<unsigned long long> executed;
  for (;;) {
    unsigned long long at = 0;
    if (!instructionPointer(child, at)) {
      std::fprintf(stderr, "orrel_code_tracer: cannot read the instruction pointer here\n");
      ::kill(child, SIGKILL);
      return 77;
    }
    if (at >= low && at < high) {
      executed.insert(at);
    }
    // A signal that stopped the program (rather than the step) is handed on to it.
    const int pending = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
    if (::ptrace(PTRACE_SINGLESTEP, child, nullptr,
                 reinterpret_cast<void*>(static_cast<long>(pending))) != 0 ||
        ::waitpid(child, &status, 0) != child) {
      return 1;
    }
    if (WIFEXITED(status)) {
      break;
    }
    if (WIFSIGNALED(status)) {
      std::fprintf(stderr, "orrel_code_tracer: %s ended by a signal\n", argv[1]);
      return 1;
    }
  }
  if (WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "orrel_code_tracer: %s did not succeed\n", argv[1]);
    return 1;
  }
  for (const unsigned long long at : executed) {
    std::printf("%llx\n", at);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
