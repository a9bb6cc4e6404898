// The I/O floor: replays the I/O script of a run of ORREL (io_script.h), read whole from
// standard input with one read, making the same opens, reads of the same sizes, seeks,
// closes and one write per capture piece, with raw system calls and nothing else. It uses
// nothing from the C++ library, so it loads nothing more than the C library.
//
//   orrel_io_floor < SCRIPT
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "io_script.h"

namespace {

using namespace orrel::bench;

// Static, so only the pages a script touches become resident.
unsigned char script[kMaxScriptBytes];
unsigned char scratch[1 << 20];
char path[4096];

std::uint64_t number(const unsigned char*& at, int bytes) {
  std::uint64_t value = 0;
  for (int k = 0; k < bytes; ++k) {
    value |= static_cast<std::uint64_t>(at[k]) << (8 * k);
  }
  at += bytes;
  return value;
}

int fail(const char* what) {
  const std::size_t length = std::strlen(what);
  if (::write(2, what, length) < 0) {
    return 1;
  }
  return 1;
}

// Copies a path operand into a terminated buffer.
const char* takePath(const unsigned char*& at) {
  const std::uint64_t length = number(at, 4);
  if (length >= sizeof path) {
    return nullptr;
  }
  std::memcpy(path, at, length);
  path[length] = '\0';
  at += length;
  return path;
}

}  // namespace

int main() {
  const ssize_t got = ::read(0, script, sizeof script);
  if (got < 4) {
    return fail("orrel_io_floor: no script on standard input\n");
  }
  const unsigned char* at = script;
  if (number(at, 4) != static_cast<std::uint64_t>(got)) {
    return fail("orrel_io_floor: the script did not arrive whole in one read\n");
  }
  int gameFile = -1;
  int capture = -1;
  const unsigned char* const end = script + got;
  for (;;) {
    if (at >= end) {
      return fail("orrel_io_floor: the script has no end\n");
    }
    const char code = static_cast<char>(*at++);
    switch (code) {
      case kOpenRead: {
        const char* name = takePath(at);
        gameFile = name != nullptr ? ::open(name, O_RDONLY) : -1;
        if (gameFile < 0) {
          return fail("orrel_io_floor: a game file does not open\n");
        }
        break;
      }
      case kRead: {
        const auto count = static_cast<std::size_t>(number(at, 4));
        if (count > sizeof scratch || ::read(gameFile, scratch, count) < 0) {
          return fail("orrel_io_floor: a read failed\n");
        }
        break;
      }
      case kSeek:
        if (::lseek(gameFile, static_cast<off_t>(number(at, 8)), SEEK_SET) < 0) {
          return fail("orrel_io_floor: a seek failed\n");
        }
        break;
      case kCloseRead:
        ::close(gameFile);
        gameFile = -1;
        break;
      case kOpenCapture: {
        const char* name = takePath(at);
        capture = name != nullptr ? ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666) : -1;
        if (capture < 0) {
          return fail("orrel_io_floor: the capture file does not open\n");
        }
        break;
      }
      case kWritePiece:
      case kWriteConsole: {
        const auto length = static_cast<std::size_t>(number(at, 4));
        const int fd = code == kWritePiece ? capture : 1;
        if (::write(fd, at, length) != static_cast<ssize_t>(length)) {
          return fail("orrel_io_floor: a write failed\n");
        }
        at += length;
        break;
      }
      case kCloseCapture:
        if (::close(capture) != 0) {
          return fail("orrel_io_floor: closing the capture failed\n");
        }
        capture = -1;
        break;
      case kEnd:
        return 0;
      default:
        return fail("orrel_io_floor: a damaged script\n");
    }
  }
}
