/*
 * Cuts a path by position into directory, name and stream, which joined in that order give the
 * path back.
 */
#include "platform/file_system.h"

namespace orrel {

PathParts splitPath(const std::string& path) {
  PathParts parts;
  std::size_t nameStart = path.find_last_of(kPathSeparators);
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
#ifdef _WIN32
  // "C:NAME" names NAME in the current folder of drive C.
  if (nameStart == 0 && path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    nameStart = 2;
  }
  // Starting at the name skips the drive's colon: "C:a.txt:x" gives "C:", "a.txt" and ":x".
  const std::size_t streamStart = path.find(':', nameStart);
#else
  // A colon stays in the name here, so the stream is left empty.
  const std::size_t streamStart = std::string::npos;
#endif
  parts.directory = path.substr(0, nameStart);
  parts.name = path.substr(
      nameStart, streamStart == std::string::npos ? std::string::npos : streamStart - nameStart);
  if (streamStart != std::string::npos) {
    parts.stream = path.substr(streamStart);
  }
  return parts;
}

}  // namespace orrel
