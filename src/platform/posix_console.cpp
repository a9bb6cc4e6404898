// The console of a POSIX platform: standard output and standard error, colours as ANSI
// select-graphic-rendition sequences.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/console.h"

namespace orrel {

namespace {

// The PC palette numbers the banner uses, as ANSI select-graphic-rendition codes. Light grey,
// the colour every later line is shown in, is the terminal's own default, so the banner hands
// the terminal back as it found it.
const char* ansiTextColour(ConsoleColour colour) {
  switch (colour) {
    case ConsoleColour::lightRed:
      return "\x1b[91m";
    case ConsoleColour::lightGreen:
      return "\x1b[92m";
    case ConsoleColour::lightGrey:
    case ConsoleColour::black:
      break;
  }
  return "\x1b[0m";
}

// Hands the text to the system at once, with no stream buffer of the C library in between:
// standard output is a file or a pipe as often as a terminal, and nothing may wait in a buffer
// while standard error is written. A transfer cut short goes on from where it stopped; a
// stream that refuses the text (a reader gone, a full disk) ends the transfer: the error number
// is returned (0 when every byte went), for the caller to pass over or to report.
int writeNow(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      // A write that takes nothing without an error is a device that is full.
      return put < 0 ? errno : ENOSPC;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

}  // namespace

void openMissingStandardStreams() {
  // One look at all three: a descriptor that is not open comes back marked POLLNVAL, whatever
  // it would otherwise be waiting for (nothing here).
  pollfd streams[] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  int polled = 0;
  do {
    polled = ::poll(streams, std::size(streams), 0);
  } while (polled < 0 && errno == EINTR);
  for (const pollfd& stream : streams) {
    if (polled < 0 ? ::fcntl(stream.fd, F_GETFD) < 0 && errno == EBADF
                   : (stream.revents & POLLNVAL) != 0) {
      // The lowest free descriptor is the one missing, as the lower ones are open by now.
      const int opened = ::open("/dev/null", stream.fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != stream.fd) {
        ::close(opened);
      }
    }
  }
}

TerminalConsole::TerminalConsole()
    : colours_(coloursWanted(::isatty(STDOUT_FILENO) != 0, std::getenv("NO_COLOR"),
                             std::getenv("TERM"))) {}

TerminalConsole::~TerminalConsole() = default;

void TerminalConsole::setColours(ConsoleColour text, ConsoleColour /*background*/) {
  // The background is always black in the banner; a terminal's own background stands for it.
  if (colours_) {
    writeNow(STDOUT_FILENO, ansiTextColour(text));
  }
}

void TerminalConsole::writeOut(std::string_view text) { writeNow(STDOUT_FILENO, text); }

void TerminalConsole::writeErr(std::string_view text) { writeNow(STDERR_FILENO, text); }

bool TerminalConsole::writeProduct(std::string_view text, std::string& errorText) {
  const int failure = writeNow(STDOUT_FILENO, text);
  if (failure != 0) {
    const char* reason = std::strerror(failure);
    errorText = reason != nullptr ? reason : "Unknown error";
  }
  return failure == 0;
}

}  // namespace orrel
