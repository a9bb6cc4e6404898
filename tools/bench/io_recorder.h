// Records the I/O script (io_script.h) of a run made in-process: a file system that hands
// every call on to the real one and notes the opens, reads, seeks, closes and writes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_system.h"

namespace orrel::bench {

class RecordingFileSystem : public FileSystem {
 public:
  explicit RecordingFileSystem(FileSystem& real) : real_(real) {}

  bool exists(const std::string& path, std::string& errorText) override;
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override;

  // The script so far, closed with the console text (written last, in one piece, as a
  // buffered standard output that is not a terminal writes it) and the end code.
  std::string finish(std::string_view consoleText) const;

  // The steps recorded; the file wrappers append to it.
  std::string steps;

 private:
  FileSystem& real_;
};

void appendNumber(std::string& script, unsigned long long value, int bytes);
void appendBytes(std::string& script, char code, std::string_view bytes);

}  // namespace orrel::bench
