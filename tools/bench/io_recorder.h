// Records the I/O script (io_script.h) of a run made in-process: a file system that hands
// every call on to the real one and notes the opens, reads, seeks, closes and writes, and a
// console that notes each line written to standard output (the real console writes each one
// at once).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace orrel::bench {

class RecordingFileSystem : public FileSystem {
 public:
  explicit RecordingFileSystem(FileSystem& real) : real_(real) {}

  bool exists(const std::string& path, std::string& errorText) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override;
  std::optional<FileIdentity> identify(const std::string& path) override;
  EntryKind entryKind(const std::string& path) override;
  std::vector<std::string> linkChain(const std::string& path) override;
  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               std::string& errorText) override;
  std::optional<FileIdentity> standardStreamIdentity(StandardStream stream) override;
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& errorText) override;

  // The script so far, closed with the end code.
  std::string finish() const;

  // The steps recorded; the file wrappers append to it.
  std::string steps;

 private:
  FileSystem& real_;
};

// Notes every text for standard output as a console step of the file system's script, and
// keeps the text. Colours are never asked for: the measured runs write to /dev/null.
class RecordingConsole : public Console {
 public:
  explicit RecordingConsole(RecordingFileSystem& script) : script_(script) {}
  void setColours(ConsoleColour, ConsoleColour) override {}
  void writeOut(std::string_view text) override;
  void writeErr(std::string_view text) override { err += text; }

  std::string out;
  std::string err;

 private:
  RecordingFileSystem& script_;
};

void appendNumber(std::string& script, unsigned long long value, int bytes);
void appendBytes(std::string& script, char code, std::string_view bytes);

}  // namespace orrel::bench
