// Measures the exact peak memory of a program's runs, the program unchanged (Linux).
//
//   orrel_peak_meter RUNS INPUT PROGRAM [ARGUMENTS...]
//
// Prints one line per run: "resident-KiB file-backed-KiB", the largest resident set the run had,
// and the file-backed part of that same moment (the program's own pages, mapped from its file;
// the rest is anonymous: data, heap and stack). Every run reads standard input from INPUT and
// writes standard output to /dev/null. A run that does not exit with 0 ends the meter with
// status 1; a system that cannot measure this way ends it with status 77.
//
// Why this way. The kernel's own peak (the maximum resident size of getrusage and VmHWM) is
// kept from counters that are summed lazily, per CPU, in batches (128 KiB steps here), and can
// read far too low. /proc/PID/smaps_rollup instead walks the process's page tables: it is the
// exact resident size at the moment it is read. The resident set of a process that is neither
// swapped nor reclaimed from grows only by faults, and shrinks only by the calls that unmap
// memory or give it back: munmap, mremap, brk, madvise, and the exit itself. So the meter starts
// the program under a seccomp filter that hands exactly those calls to the meter (a user
// notification, no ptrace): at each one the program waits, the meter reads smaps_rollup, and
// the call then goes on unchanged. The largest of those readings is the exact peak. The filter
// costs nothing between those calls, and the timed runs are made without it anyway.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#elif defined(__s390x__)
constexpr unsigned kAuditArch = AUDIT_ARCH_S390X;
#else
constexpr unsigned kAuditArch = 0;  // no filter for this architecture: the meter says so
#endif

constexpr int kCannotMeasure = 77;

// The calls at which a resident set can shrink.
constexpr long kShrinkingCalls[] = {SYS_munmap,  SYS_mremap,     SYS_brk,
                                    SYS_madvise, SYS_exit_group, SYS_exit};

// The filter: those calls of this architecture go to the meter, everything else goes on.
bool installFilter(int& listener) {
  constexpr unsigned count = sizeof kShrinkingCalls / sizeof kShrinkingCalls[0];
  sock_filter code[4 + count + 2];
  unsigned n = 0;
  code[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
  code[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0);
  code[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  code[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  for (unsigned k = 0; k < count; ++k) {
    // A match jumps to the notification, which lies (count - k) instructions on.
    code[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(kShrinkingCalls[k]),
                         static_cast<unsigned char>(count - k), 0);
  }
  code[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  code[n++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF);
  sock_fprog program{static_cast<unsigned short>(n), code};
  if (kAuditArch == 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    return false;
  }
  listener = static_cast<int>(
      ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
  return listener >= 0;
}

// Hands a descriptor over a socket (the filter's listener, from the child to the meter).
bool sendDescriptor(int socket, int fd) {
  char byte = 0;
  iovec data{&byte, 1};
  alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = room;
  message.msg_controllen = sizeof room;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  return ::sendmsg(socket, &message, 0) == 1;
}

// The descriptor sent, or -1 when the child sent none (it could not install the filter).
int receiveDescriptor(int socket) {
  char byte = 0;
  iovec data{&byte, 1};
  alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = room;
  message.msg_controllen = sizeof room;
  if (::recvmsg(socket, &message, 0) != 1) {
    return -1;
  }
  const cmsghdr* header = CMSG_FIRSTHDR(&message);
  if (header == nullptr || header->cmsg_type != SCM_RIGHTS) {
    return -1;
  }
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
  return fd;
}

// The value of one "Name:   123 kB" line of smaps_rollup.
long field(const char* text, const char* name) {
  const char* at = std::strstr(text, name);
  return at == nullptr ? -1 : std::strtol(at + std::strlen(name), nullptr, 10);
}

struct Reading {
  long resident = 0;  // KiB
  long anonymous = 0;
};

// The process's resident set now, exactly (a walk of its page tables).
bool readResident(pid_t pid, Reading& reading) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/smaps_rollup", static_cast<int>(pid));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  char text[4096];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) {
    return false;
  }
  text[got] = '\0';
  reading.resident = field(text, "\nRss:");
  reading.anonymous = field(text, "\nAnonymous:");
  return reading.resident >= 0 && reading.anonymous >= 0;
}

// One run: its peak, or the meter's exit status when there is none.
int meterOnce(char** argv, const char* input, Reading& peak) {
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    return 1;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    return 1;
  }
  if (child == 0) {
    const int in = ::open(input, O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    int listener = -1;
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || !installFilter(listener)) {
      ::_exit(kCannotMeasure);
    }
    if (!sendDescriptor(sockets[1], listener)) {
      ::close(listener);  // with no listener left, the filtered calls go on unmetered
      ::_exit(kCannotMeasure);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  ::close(sockets[1]);
  const int listener = receiveDescriptor(sockets[0]);
  ::close(sockets[0]);
  bool measured = listener >= 0;
  peak = {};
  if (listener >= 0) {
    seccomp_notif_sizes sizes{};
    if (::syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) {
      measured = false;
    }
    // The kernel's structures may be larger than this program's headers know.
    auto* request = static_cast<seccomp_notif*>(std::calloc(1, sizes.seccomp_notif + 64));
    auto* response =
        static_cast<seccomp_notif_resp*>(std::calloc(1, sizes.seccomp_notif_resp + 64));
    while (measured) {
      pollfd wait{listener, POLLIN, 0};
      if (::poll(&wait, 1, -1) < 0) {
        if (errno == EINTR) {
          continue;
        }
        measured = false;
        break;
      }
      if ((wait.revents & POLLIN) == 0) {
        break;  // POLLHUP: the program has gone
      }
      std::memset(request, 0, sizes.seccomp_notif);
      if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, request) != 0) {
        if (errno == EINTR || errno == ENOENT) {
          continue;
        }
        measured = false;
        break;
      }
      Reading now;
      if (!readResident(child, now)) {
        measured = false;
      } else if (now.resident > peak.resident) {
        peak = now;
      }
      std::memset(response, 0, sizes.seccomp_notif_resp);
      response->id = request->id;
      response->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
      // ENOENT: the call was given up meanwhile (a signal); nothing to answer.
      if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, response) != 0 && errno != ENOENT) {
        measured = false;
      }
    }
    std::free(request);
    std::free(response);
    ::close(listener);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    std::fprintf(stderr, "orrel_peak_meter: %s did not succeed\n", argv[0]);
    return 1;
  }
  if (WEXITSTATUS(status) == kCannotMeasure || !measured || peak.resident == 0) {
    std::fprintf(stderr, "orrel_peak_meter: this system cannot meter a run this way\n");
    return kCannotMeasure;
  }
  if (WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "orrel_peak_meter: %s did not succeed\n", argv[0]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: orrel_peak_meter RUNS INPUT PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const long runs = std::strtol(argv[1], nullptr, 10);
  for (long k = 0; k < runs; ++k) {
    Reading peak;
    const int status = meterOnce(argv + 3, argv[2], peak);
    if (status != 0) {
      return status;
    }
    std::printf("%ld %ld\n", peak.resident, peak.resident - peak.anonymous);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
