// Records the I/O scripts (io_script.h) of a run made in-process: a file system that hands
// every call on to the real one and notes the opens, reads, seeks, closes and writes, and a
// console that notes each line written to standard output (the real console writes each one
// at once). Two scripts at once: the run's own, read for read, and its block form, which makes
// the same opens, seeks, closes and writes but reads the bytes the run took between an open or
// seek and the next seek or close with one read: as few reads as the job needs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "support/forwarding_file_system.h"

namespace orrel::bench {

// The outputs beside the capture, and a capture that is a standard stream's own file, are not
// measured: those calls are passed through as they are.
class RecordingFileSystem : public testkit::ForwardingFileSystem {
 public:
  explicit RecordingFileSystem(FileSystem& real) : ForwardingFileSystem(real) {}

  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override;

  // The script so far, closed with the end code; and its block form likewise.
  std::string finish() const;
  std::string finishBlocks() const;

  // The steps recorded, in both forms; the file wrappers append to them.
  std::string steps;
  std::string blockSteps;
  // The bytes read since the open game file was opened or moved, not yet in blockSteps.
  std::size_t pendingBlockBytes = 0;
  void appendToBoth(char code, std::string_view bytes);
};

// Notes every text for standard output as a console step of the file system's script, and
// keeps the text. Colours are never asked for: the measured runs write to /dev/null.
class IoScriptConsole : public Console {
 public:
  explicit IoScriptConsole(RecordingFileSystem& script) : script_(script) {}
  void setColours(ConsoleColour, ConsoleColour) override {}
  void writeOut(std::string_view text) override;
  void writeErr(std::string_view text) override { err += text; }
  bool writeProduct(std::string_view text, std::string&) override {
    writeOut(text);
    return true;
  }

  std::string out;
  std::string err;

 private:
  RecordingFileSystem& script_;
};

void appendNumber(std::string& script, unsigned long long value, int bytes);
void appendBytes(std::string& script, char code, std::string_view bytes);

}  // namespace orrel::bench
