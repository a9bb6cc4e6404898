/*
 * Gives tests what they need to run the program and look at the result: a recording console, a
 * fixed clock, temporary directories and a file system that counts open files. A run goes either
 * through the shell as a separate process, with its output caught in files, or inside the test
 * process against the recording console; both end in the same outcome, with a closing hint split
 * from the error text. The environment and the working directory belong to the whole process, so
 * tests that change them affect whatever else runs in it.
 */
#include "support/test_platform.h"

#include <cstdlib>

namespace orrel::testkit {

void RecordingConsole::setColours(ConsoleColour text, ConsoleColour) {
  // Only the text colour is recorded; the second colour is dropped.
  textColours.push_back(text);
}

bool RecordingConsole::writeProduct(std::string_view text, std::string& errorText) {
  // A set failure text makes every product write fail with it and leaves `out` as it was.
  if (!productFailure.empty()) {
    errorText = productFailure;
    return false;
  }
  out += text;
  return true;
}

// An empty value differs by platform: _putenv_s removes the variable, while setenv keeps it with
// an empty value.
void setEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

// The platform's own conversion, under the zone of this clock.
std::tm FixedClock::localTime(std::int64_t seconds) {
  // Set again before each conversion, since another clock with a different zone may have changed
  // TZ meanwhile. The value stays set afterwards, and child processes inherit it.
  setEnvironment("TZ", zone_);
  return SystemClock().localTime(seconds);
}

}  // namespace orrel::testkit

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "base/failure.h"
#include "run/run.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <sys/wait.h>

#include "support/child_process.h"
#endif

namespace orrel::testkit {

// Looks at the directory itself and not below it; one that cannot be read throws.
std::set<std::string> entryNames(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(textFromPath(entry.path().filename()));
  }
  return names;
}

TempDirectory::TempDirectory() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "orrel-test-" + std::to_string(random() % 1000000000000u);
    std::error_code error;
    // create_directory also returns false when the name already exists, so a directory left by
    // another run is never taken over; a new name is drawn instead.
    if (std::filesystem::create_directory(base / name, error)) {
      path_ = base / name;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TempDirectory::~TempDirectory() {
  // The form with an error code does not throw on a failed removal, which matters in a destructor;
  // what cannot be removed is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The old directory is read before the change, and the destructor goes back to it. When the new
// one lies in a TempDirectory, declare this object after it, so that the process has left the
// directory before it is removed; Windows does not remove a current directory.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

#ifdef _WIN32
// Goes through wide text because a path built from a narrow string on Windows is read in the
// system's code page, not as UTF-8.
std::filesystem::path pathFromText(const std::string& text) { return wideFromUtf8(text); }

std::string textFromPath(const std::filesystem::path& path) { return utf8FromWide(path.wstring()); }
#else
std::filesystem::path pathFromText(const std::string& text) { return text; }
std::string textFromPath(const std::filesystem::path& path) { return path.string(); }
#endif

namespace {

std::string fileText(const std::string& path) {
  // Binary mode keeps "\r\n" as written, which splitHint relies on. A file that cannot be opened
  // gives an empty text.
  std::ifstream in(pathFromText(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// The program beside this test program.
std::string programPath() {
  wchar_t own[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, own, MAX_PATH);
  return textFromPath(std::filesystem::path(std::wstring(own, length)).parent_path() / "orrel.exe");
}

// In double quotes as the C runtime splits a command line: backslashes are doubled where a
// quote follows them (the closing one included), and a quote inside is escaped.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// cmd.exe takes off the outer pair of quotes; the wide form keeps every character. -1 means the
// command processor itself could not be started (wine under heavy load sometimes fails so):
// nothing of the command has run, so it is tried again, a few times.
int runCommand(const std::string& command) {
  const std::wstring line = wideFromUtf8("\"" + command + "\"");
  int status = -1;
  for (int attempt = 0; attempt < 3 && status == -1; ++attempt) {
    status = ::_wsystem(line.c_str());
  }
  return status;
}
#else
std::string programPath() { return ORREL_BINARY; }

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // Nothing can be escaped inside single quotes, so a quote closes the text, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Whatever the command left of a frozen clock's files is removed once it has ended.
int runCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  removeFrozenClockLeftovers();
  // std::system returns a wait status, not the exit code, so it is unpacked here; anything but a
  // normal exit becomes -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace

std::vector<std::string> childCommand(const std::string& program) {
#ifdef ORREL_CHILD_EMULATOR
  return {ORREL_CHILD_EMULATOR, program};
#else
  return {program};
#endif
}

std::string childShellCommand(const std::string& program) {
  std::string command;
  for (const std::string& word : childCommand(program)) {
    // Each word is quoted by itself, so an emulator and the program stay two words and a space in
    // either path splits nothing.
    command += (command.empty() ? "" : " ") + shellQuoted(word);
  }
  return command;
}

RunOutcome runBinary(const TempDirectory& temp, const std::string& prefix,
                     const std::vector<std::string>& arguments) {
  // The prefix enters as raw shell text, so the caller must quote what needs it; the arguments are
  // quoted here.
  std::string command = prefix + (prefix.empty() ? "" : " ") + childShellCommand(programPath());
  for (const std::string& argument : arguments) {
    command += " " + shellQuoted(argument);
  }
  // Two files keep the streams apart. Their names are fixed, so a second run in the same directory
  // overwrites the first one's output.
  command += " >" + shellQuoted(temp / "stdout") + " 2>" + shellQuoted(temp / "stderr");
  RunOutcome outcome;
  outcome.status = runCommand(command);
  outcome.out = fileText(temp / "stdout");
  outcome.err = fileText(temp / "stderr");
  splitHint(outcome.err, outcome.hint);
  return outcome;
}

RunOutcome runInProcess(const std::vector<std::string>& arguments, std::int64_t clockSeconds,
                        const std::string& timeZone, FileSystem* fileSystem) {
  RecordingConsole console;
  FixedClock clock(clockSeconds, timeZone);
  FileSystem* const native = &nativeFileSystem();
  // A null file system means the real one.
  Platform platform{console, fileSystem != nullptr ? *fileSystem : *native, clock};
  RunOutcome outcome;
  outcome.status = runOrrel(arguments, platform);
  outcome.out = console.out;
  outcome.err = console.err;
  splitHint(outcome.err, outcome.hint);
  // Colours can be recorded only in this kind of run; runBinary leaves them unset.
  outcome.textColours = console.textColours;
  return outcome;
}

// Moves the hint out only when it is the one hint in the text, starts a line and is the last line.
// In any other case both strings stay as they are, so a misplaced or doubled hint still shows up
// when a test compares the error text.
void splitHint(std::string& err, std::string& hint) {
  const std::size_t at = err.find(kHintPrefix);
  if (at == std::string::npos || (at != 0 && err[at - 1] != '\n') ||
      err.find(kHintPrefix, at + 1) != std::string::npos) {
    return;
  }
  const std::size_t end = err.find("\r\n", at);
  // The hint's line must end exactly where the text does; its "\r\n" goes with it into `hint`.
  if (end == std::string::npos || end + 2 != err.size()) {
    return;
  }
  hint = err.substr(at);
  err.erase(at);
}

}  // namespace orrel::testkit

namespace orrel::testkit {

// Expects plain "\n" line ends: "a\nb" becomes "a\r\nb", while text that already has "\r\n" would
// get a second "\r".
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

// Converts piece by piece, so the boundaries between writes can still be compared.
std::vector<std::string> onDisk(const std::vector<std::string>& pieces) {
  std::vector<std::string> bytes;
  for (const auto& piece : pieces) {
    bytes.push_back(onDisk(piece));
  }
  return bytes;
}

}  // namespace orrel::testkit

namespace orrel::testkit {

namespace {

// Passes calls on and lowers the open count when destroyed. It refers to the counter inside the
// TrackingFileSystem, which must therefore outlive it.
class TrackedRead : public ReadFile {
 public:
  TrackedRead(std::unique_ptr<ReadFile> file, int& openNow)
      : file_(std::move(file)), openNow_(openNow) {}
  ~TrackedRead() override { --openNow_; }
  std::size_t read(std::uint8_t* buffer, std::size_t count) override {
    return file_->read(buffer, count);
  }
  const std::string& readError() const override { return file_->readError(); }
  bool seek(std::uint64_t offset) override { return file_->seek(offset); }
  FileIdentity identity() const override { return file_->identity(); }

 private:
  std::unique_ptr<ReadFile> file_;
  int& openNow_;
};

// A written file counts as open until this object is destroyed, even after close() has been
// called.
class TrackedWrite : public WriteFile {
 public:
  TrackedWrite(std::unique_ptr<WriteFile> file, int& openNow)
      : file_(std::move(file)), openNow_(openNow) {}
  ~TrackedWrite() override { --openNow_; }
  FileIdentity identity() const override { return file_->identity(); }
  bool truncate(std::string& errorText) override { return file_->truncate(errorText); }
  bool write(std::string_view bytes) override { return file_->write(bytes); }
  bool close() override { return file_->close(); }
  const std::string& writeError() const override { return file_->writeError(); }

 private:
  std::unique_ptr<WriteFile> file_;
  int& openNow_;
};

}  // namespace

TrackingFileSystem::TrackingFileSystem() : ForwardingFileSystem(nativeFileSystem()) {}

std::vector<std::string> TrackingFileSystem::listDirectory(const std::string& directory) {
  std::vector<std::string> names = inner().listDirectory(directory);
  if (listInReverseByteOrder) {
    // Sorting upwards through reverse iterators leaves the names falling from the front: "A", "a",
    // "b" come out as "b", "a", "A". Tests can use it to show that a result does not depend on
    // listing order.
    std::sort(names.rbegin(), names.rend());
  }
  return names;
}

std::unique_ptr<WriteFile> TrackingFileSystem::createReplacement(const std::string& target,
                                                                 ReplacementFailure& failure) {
  std::unique_ptr<WriteFile> file = inner().createReplacement(target, failure);
  if (!file) {
    return nullptr;
  }
  // Noted only after the inner call succeeds, so refused files are neither listed nor counted. The
  // count raised here is the one the wrapper's destructor takes back.
  noteOpen(target);
  return std::make_unique<TrackedWrite>(std::move(file), openNow);
}

std::unique_ptr<WriteFile> TrackingFileSystem::openStandardStream(StandardStream stream,
                                                                  std::string& errorText) {
  std::unique_ptr<WriteFile> file = inner().openStandardStream(stream, errorText);
  if (!file) {
    return nullptr;
  }
  // A standard stream has no path, so a bracketed label takes its place in the list.
  noteOpen(stream == StandardStream::output ? "(standard output)" : "(standard error)");
  return std::make_unique<TrackedWrite>(std::move(file), openNow);
}

void TrackingFileSystem::noteOpen(const std::string& path) {
  opened.push_back(path);
  ++openNow;
  // The peak never falls: after two opens, one release and another open, openNow is 2 and the peak
  // is still 2.
  mostOpenAtOnce = std::max(mostOpenAtOnce, openNow);
}

std::unique_ptr<ReadFile> TrackingFileSystem::openRead(const std::string& path,
                                                       std::string& errorText) {
  std::unique_ptr<ReadFile> file = inner().openRead(path, errorText);
  if (!file) {
    return nullptr;
  }
  noteOpen(path);
  return std::make_unique<TrackedRead>(std::move(file), openNow);
}

std::unique_ptr<WriteFile> TrackingFileSystem::openWrite(const std::string& path,
                                                         std::string& errorText) {
  std::unique_ptr<WriteFile> file = inner().openWrite(path, errorText);
  if (!file) {
    return nullptr;
  }
  noteOpen(path);
  return std::make_unique<TrackedWrite>(std::move(file), openNow);
}

}  // namespace orrel::testkit
