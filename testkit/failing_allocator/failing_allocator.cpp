// Preloaded into the real program (LD_PRELOAD) by the allocation-failure test: the C library's
// allocator, except that the allocation numbered ORREL_FAIL_ALLOCATION (counting from 1, over
// the whole process) fails once, as it would on an exhausted machine. At the end of the process
// the number of allocations made is written to the file ORREL_ALLOCATION_COUNT names. With
// ORREL_FROZEN_CLOCK set, time() always answers that many seconds, so that every run of a
// sweep writes the same capture; the allocator is then the only thing that differs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

unsigned long allocations = 0;
unsigned long failing = 0;  // 0: none fails
bool settingsRead = false;

// Reads the settings on the first allocation; getenv itself allocates nothing.
bool thisOneFails() {
  if (!settingsRead) {
    settingsRead = true;
    if (const char* text = std::getenv("ORREL_FAIL_ALLOCATION")) {
      failing = std::strtoul(text, nullptr, 10);
    }
  }
  ++allocations;
  if (allocations == failing) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

__attribute__((destructor)) void writeCount() {
  const char* path = std::getenv("ORREL_ALLOCATION_COUNT");
  if (path == nullptr) {
    return;
  }
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return;
  }
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%lu\n", allocations);
  if (length > 0 && ::write(fd, text, static_cast<std::size_t>(length)) < 0) {
    // Nothing to be done: the test then finds no count and says so.
  }
  ::close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return thisOneFails() ? nullptr : __libc_malloc(size); }

void* calloc(std::size_t count, std::size_t size) {
  return thisOneFails() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  return thisOneFails() ? nullptr : __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return thisOneFails() ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return thisOneFails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  if (thisOneFails()) {
    return ENOMEM;
  }
  *block = __libc_memalign(alignment, size);
  return *block != nullptr ? 0 : ENOMEM;
}

std::time_t time(std::time_t* result) {
  static const char* const frozen = std::getenv("ORREL_FROZEN_CLOCK");
  timespec now{};
  if (frozen != nullptr) {
    now.tv_sec = static_cast<std::time_t>(std::strtoll(frozen, nullptr, 10));
  } else {
    ::clock_gettime(CLOCK_REALTIME, &now);
  }
  if (result != nullptr) {
    *result = now.tv_sec;
  }
  return now.tv_sec;
}

}  // extern "C"
