// The console of a POSIX platform: standard output and standard error, colours as ANSI
// select-graphic-rendition sequences.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

// Hands the text to the system at once: standard output is a file or a pipe as often as a
// terminal, and would otherwise be held in a buffer until the process ends.
void writeNow(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void openMissingStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF) {
      // The lowest free descriptor is the one missing, as the lower ones are open by now.
      const int opened = ::open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != stream) {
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
    writeNow(stdout, ansiTextColour(text));
  }
}

void TerminalConsole::writeOut(std::string_view text) { writeNow(stdout, text); }

void TerminalConsole::writeErr(std::string_view text) { writeNow(stderr, text); }

}  // namespace orrel
