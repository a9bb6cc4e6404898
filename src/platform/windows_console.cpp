// The console of Windows. The program's text is UTF-8 here; each stream receives it in one
// encoding. A real console is handed the characters themselves (its wide-character API), so any
// name shows as typed. A file or a pipe receives every line in the console's output code page,
// or the DOS (OEM) code page when the process has no console, as other console programs write
// there; a character that code page lacks is "?" in that line. Files and pipes are in binary
// mode, so "\r\n" reaches them as written. Colours through the console's text attributes, only on
// a real console, light grey handing back the attributes found at the start.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/code_page.h"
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

// The code page of what goes to a file or a pipe: the console's, or without a console (where
// GetConsoleOutputCP gives 0) the system's DOS code page.
unsigned redirectedCodePage() {
  const UINT console = ::GetConsoleOutputCP();
  return console != 0 ? console : ::GetOEMCP();
}

// Hands the text to the system at once: standard output is a file or a pipe as often as a
// console, and would otherwise be held in a buffer until the process ends. A stream that does
// not take the text ends the transfer: false, with the system's text for the failure, for the
// caller to pass over or to report.
bool writeNow(std::FILE* stream, HANDLE handle, bool console, unsigned codePage,
              std::string_view text, std::string& errorText) {
  if (!console) {
    const std::string bytes = inCodePage(codePage, text).bytes;
    std::clearerr(stream);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() ||
        std::fflush(stream) != 0) {
      const char* reason = errno != 0 ? std::strerror(errno) : nullptr;
      errorText = reason != nullptr && reason[0] != '\0' ? reason : "Unknown error";
      return false;
    }
    return true;
  }
  const std::wstring wide = wideFromUtf8(text);
  std::size_t done = 0;
  while (done < wide.size()) {
    const std::size_t rest = wide.size() - done;
    const auto ask = static_cast<DWORD>(rest < 8192 ? rest : 8192);
    DWORD written = 0;
    if (::WriteConsoleW(handle, wide.data() + done, ask, &written, nullptr) == 0 || written == 0) {
      errorText = "Windows error " + std::to_string(::GetLastError());
      return false;
    }
    done += written;
  }
  return true;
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
    : colours_(
          coloursWanted(isConsole(outputHandle()), std::getenv("NO_COLOR"), std::getenv("TERM"))),
      outIsConsole_(isConsole(outputHandle())),
      errIsConsole_(isConsole(::GetStdHandle(STD_ERROR_HANDLE))),
      codePage_(redirectedCodePage()) {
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

// A console line that cannot be written changes nothing about the run.
void TerminalConsole::writeOut(std::string_view text) {
  std::string ignored;
  writeNow(stdout, outputHandle(), outIsConsole_, codePage_, text, ignored);
}

void TerminalConsole::writeErr(std::string_view text) {
  std::string ignored;
  writeNow(stderr, ::GetStdHandle(STD_ERROR_HANDLE), errIsConsole_, codePage_, text, ignored);
}

bool TerminalConsole::writeProduct(std::string_view text, std::string& errorText) {
  return writeNow(stdout, outputHandle(), outIsConsole_, codePage_, text, errorText);
}

}  // namespace orrel
