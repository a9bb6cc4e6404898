// The console of Windows: standard output and standard error in binary mode, so "\r\n" reaches
// the screen or the file as written; colours through the console's text attributes, only on a
// real console, and light grey handing back the attributes found at the start.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/wide_text.h"

namespace orrel {

namespace {

HANDLE outputHandle() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

// A console screen buffer, not a file, a pipe or the NUL device.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetConsoleMode(handle, &mode) != 0;
}

WORD foundAttributes() {
  CONSOLE_SCREEN_BUFFER_INFO information{};
  if (::GetConsoleScreenBufferInfo(outputHandle(), &information) != 0) {
    return information.wAttributes;
  }
  return static_cast<WORD>(ConsoleColour::lightGrey);
}

// Hands the text to the system at once: standard output is a file or a pipe as often as a
// console, and would otherwise be held in a buffer until the process ends.
void writeNow(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void openMissingStandardStreams() {
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int descriptor = 0; descriptor < 3; ++descriptor) {
    const HANDLE handle = ::GetStdHandle(streams[descriptor]);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      continue;
    }
    // The C runtime's descriptor and the system's handle, both on NUL.
    int device = -1;
    if (::_sopen_s(&device, "NUL", descriptor == 0 ? _O_RDONLY : _O_WRONLY, _SH_DENYNO, 0) != 0) {
      continue;
    }
    if (::_dup2(device, descriptor) == 0) {
      ::SetStdHandle(streams[descriptor], reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
    }
    ::_close(device);
  }
}

TerminalConsole::TerminalConsole()
    : colours_(coloursWanted(isConsole(outputHandle()), std::getenv("NO_COLOR"))) {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  if (colours_) {
    found_ = foundAttributes();
  }
}

TerminalConsole::~TerminalConsole() {
  if (colours_) {
    ::SetConsoleTextAttribute(outputHandle(), found_);
  }
}

void TerminalConsole::setColours(ConsoleColour text, ConsoleColour background) {
  if (!colours_) {
    return;
  }
  // Light grey, the colour every later line is shown in, is the console's own as found.
  const WORD attributes = text == ConsoleColour::lightGrey
                              ? found_
                              : static_cast<WORD>(static_cast<unsigned>(text) |
                                                  (static_cast<unsigned>(background) << 4));
  ::SetConsoleTextAttribute(outputHandle(), attributes);
}

void TerminalConsole::writeOut(std::string_view text) { writeNow(stdout, text); }

void TerminalConsole::writeErr(std::string_view text) { writeNow(stderr, text); }

std::string TerminalConsole::traderNameFromArgument(const std::string& argument) const {
  // The game's files hold names in the console's OEM code page; the argument arrived as UTF-16.
  const std::u16string units = utf16FromUtf8(argument);
  if (units.empty()) {
    return {};
  }
  const std::wstring wide(units.begin(), units.end());
  const int size = ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return argument;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_OEMCP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                        nullptr, nullptr);
  return bytes;
}

}  // namespace orrel
