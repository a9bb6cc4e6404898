/*
 * Passes documents to the validator script through a shell command and turns its exit status into
 * a yes or no.
 */
#include "support/export_schema.h"

#include <cstdlib>

namespace orrel::testkit {

namespace {

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (const char c : text) {
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return result + "'";
}

}  // namespace

bool exportSchemaAccepts(const std::vector<std::string>& paths, bool expectValid) {
  std::string command = quoted(ORREL_PYTHON3) + " " + quoted(ORREL_VALIDATE_EXPORT) + " " +
                        quoted(ORREL_EXPORT_SCHEMA) + (expectValid ? "" : " --invalid");
  for (const std::string& path : paths) {
    command += " " + quoted(path);
  }
  return std::system(command.c_str()) == 0;
}

}  // namespace orrel::testkit
