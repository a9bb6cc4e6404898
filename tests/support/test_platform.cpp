/*
 * Test doubles for the platform: they record text colours and written pieces for checking, and
 * give local time in a chosen zone.
 */
#include "support/test_platform.h"

#include <cstdlib>

namespace orrel::testing {

void RecordingConsole::setColours(ConsoleColour text, ConsoleColour) { textColours.push_back(text); }

std::tm FixedClock::localTime(std::int64_t seconds) {
  ::setenv("TZ", zone_.c_str(), 1);
  ::tzset();
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm result{};
  ::localtime_r(&t, &result);
  return result;
}

bool MemoryWriteFile::write(std::string_view piece) {
  // With 2, two pieces are kept and the third write fails.
  if (failAtWrite && *failAtWrite == pieces.size()) {
    return false;
  }
  pieces.emplace_back(piece);
  bytes += piece;
  return true;
}

}  // namespace orrel::testing
