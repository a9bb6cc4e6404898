#include "support/test_platform.h"

#include <cstdlib>

namespace orrel::testing {

void RecordingConsole::setColours(ConsoleColour text, ConsoleColour) {
  textColours.push_back(text);
}

std::tm FixedClock::localTime(std::int64_t seconds) {
  ::setenv("TZ", zone_.c_str(), 1);
  ::tzset();
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm result{};
  ::localtime_r(&t, &result);
  return result;
}

}  // namespace orrel::testing

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "run/run.h"

namespace orrel::testing {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orrel-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary directory");
  }
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

RunOutcome runInProcess(const std::vector<std::string>& arguments, std::int64_t clockSeconds,
                        const std::string& timeZone, FileSystem* fileSystem) {
  RecordingConsole console;
  FixedClock clock(clockSeconds, timeZone);
  const std::unique_ptr<FileSystem> native = makeNativeFileSystem();
  Platform platform{console, fileSystem != nullptr ? *fileSystem : *native, clock};
  RunOutcome outcome;
  outcome.status = runOrrel(arguments, platform);
  outcome.out = console.out;
  outcome.err = console.err;
  outcome.textColours = console.textColours;
  return outcome;
}

}  // namespace orrel::testing

namespace orrel::testing {

std::string onDisk(std::string_view text) {
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  return bytes;
}

std::vector<std::string> onDisk(const std::vector<std::string>& pieces) {
  std::vector<std::string> bytes;
  for (const auto& piece : pieces) {
    bytes.push_back(onDisk(piece));
  }
  return bytes;
}

}  // namespace orrel::testing

namespace orrel::testing {

namespace {

class TrackedRead : public ReadFile {
 public:
  TrackedRead(std::unique_ptr<ReadFile> file, int& openNow)
      : file_(std::move(file)), openNow_(openNow) {}
  ~TrackedRead() override { --openNow_; }
  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    return file_->read(buffer, count);
  }
  bool seek(std::uint64_t offset) override { return file_->seek(offset); }
  FileIdentity identity() const override { return file_->identity(); }

 private:
  std::unique_ptr<ReadFile> file_;
  int& openNow_;
};

class TrackedWrite : public WriteFile {
 public:
  TrackedWrite(std::unique_ptr<WriteFile> file, int& openNow)
      : file_(std::move(file)), openNow_(openNow) {}
  ~TrackedWrite() override { --openNow_; }
  FileIdentity identity() const override { return file_->identity(); }
  bool truncate(std::string& errorText) override { return file_->truncate(errorText); }
  bool write(std::string_view bytes) override { return file_->write(bytes); }
  bool flush() override { return file_->flush(); }
  bool close() override { return file_->close(); }

 private:
  std::unique_ptr<WriteFile> file_;
  int& openNow_;
};

}  // namespace

TrackingFileSystem::TrackingFileSystem() : native_(makeNativeFileSystem()) {}

bool TrackingFileSystem::exists(const std::string& path, std::string& errorText) {
  return native_->exists(path, errorText);
}

std::vector<std::string> TrackingFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names = native_->listDirectory(directory);
  if (listInReverseByteOrder) {
    std::sort(names.rbegin(), names.rend());
  }
  return names;
}

std::optional<FileIdentity> TrackingFileSystem::identify(const std::string& path) {
  return native_->identify(path);
}

std::optional<FileIdentity> TrackingFileSystem::standardOutputIdentity() {
  return native_->standardOutputIdentity();
}

std::unique_ptr<WriteFile> TrackingFileSystem::openStandardOutput(std::string& errorText) {
  std::unique_ptr<WriteFile> file = native_->openStandardOutput(errorText);
  if (!file) {
    return nullptr;
  }
  noteOpen("(standard output)");
  return std::make_unique<TrackedWrite>(std::move(file), openNow);
}

void TrackingFileSystem::noteOpen(const std::string& path) {
  opened.push_back(path);
  ++openNow;
  mostOpenAtOnce = std::max(mostOpenAtOnce, openNow);
}

std::unique_ptr<ReadFile> TrackingFileSystem::openRead(const std::string& path,
                                                       std::string& errorText) {
  std::unique_ptr<ReadFile> file = native_->openRead(path, errorText);
  if (!file) {
    return nullptr;
  }
  noteOpen(path);
  return std::make_unique<TrackedRead>(std::move(file), openNow);
}

std::unique_ptr<WriteFile> TrackingFileSystem::openWrite(const std::string& path,
                                                         std::string& errorText) {
  std::unique_ptr<WriteFile> file = native_->openWrite(path, errorText);
  if (!file) {
    return nullptr;
  }
  noteOpen(path);
  return std::make_unique<TrackedWrite>(std::move(file), openNow);
}

}  // namespace orrel::testing
