// Stand-ins for the platform edges, so tests can drive a whole run in-process.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "run/version.h"
#include "support/forwarding_file_system.h"
#include "support/memory_file_system.h"

namespace orrel::testkit {

// Whether the platform's file names ignore case (KVDATA.DAT and kvdata.dat are one file).
#ifdef _WIN32
inline constexpr bool kFileNamesIgnoreCase = true;
#else
inline constexpr bool kFileNamesIgnoreCase = false;
#endif

// What some cases need and Windows has not: the reason such a case is skipped there, or
// nullptr where the platform has it.
#ifdef _WIN32
inline constexpr const char* kLacksFifos = "Windows has no FIFOs";
inline constexpr const char* kLacksSymbolicLinks =
    "symbolic links need a privilege on Windows that a test run does not have";
inline constexpr const char* kLacksFullDevice = "Windows has no device that is always full";
#else
inline constexpr const char* kLacksFifos = nullptr;
inline constexpr const char* kLacksSymbolicLinks = nullptr;
inline constexpr const char* kLacksFullDevice = nullptr;
#endif

// Whether this build runs under AddressSanitizer, which reserves far more address space than
// any limit on it that a test sets.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// What a program run under an emulator (the tests of a Linux cross build run under qemu-user)
// cannot be given: the reason such a case is skipped there, or nullptr where the program runs
// natively.
#ifdef ORREL_CHILD_EMULATOR
inline constexpr const char* kLacksOwnAddressSpaceLimit =
    "under an emulator an address-space limit bounds the emulator's own translation buffer, "
    "threads and heap, and qemu-user passes none of the program's own such limits on";
inline constexpr const char* kLacksOwnMemoryPeak =
    "under an emulator a resident peak is the emulator's, and qemu-user offers the program no "
    "seccomp filter to meter it with";
#else
inline constexpr const char* kLacksOwnAddressSpaceLimit = nullptr;
inline constexpr const char* kLacksOwnMemoryPeak = nullptr;
#endif

// Sets an environment variable of this process.
void setEnvironment(const std::string& name, const std::string& value);

// Keeps what the run printed on each stream; colour changes are kept apart from the text.
class RecordingConsole : public Console {
 public:
  void setColours(ConsoleColour text, ConsoleColour background) override;
  void writeOut(std::string_view text) override { out += text; }
  void writeErr(std::string_view text) override { err += text; }
  // Kept with the rest of standard output, unless productFailure gives the system's text for a
  // stream that takes none of it.
  bool writeProduct(std::string_view text, std::string& errorText) override;

  std::string out;
  std::string err;
  std::vector<ConsoleColour> textColours;
  std::string productFailure;
};

// A clock stopped at one instant, converting to local time in a given TZ zone (for example
// "UTC0", "EST5EDT,M3.2.0,M11.1.0" or "IST-5:30"). The zone is set process-wide when used.
class FixedClock : public Clock {
 public:
  FixedClock(std::int64_t seconds, std::string timeZone)
      : seconds_(seconds), zone_(std::move(timeZone)) {}
  std::int64_t nowSeconds() override { return seconds_; }
  std::tm localTime(std::int64_t seconds) override;
  std::optional<std::string> timeZone() override { return zone_; }

 private:
  std::int64_t seconds_;
  std::string zone_;
};

}  // namespace orrel::testkit

namespace orrel::testkit {

// A path from the program's own text for it (UTF-8 on Windows, where the program keeps paths
// so), and back.
std::filesystem::path pathFromText(const std::string& text);
std::string textFromPath(const std::filesystem::path& path);

// The names of a directory's entries (files, directories and links alike).
std::set<std::string> entryNames(const std::filesystem::path& directory);

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // A path inside, spelt with the platform's separator ("game/" is game\ on Windows).
  std::string operator/(const std::string& name) const {
    return textFromPath(path_ / pathFromText(name).make_preferred());
  }

 private:
  std::filesystem::path path_;
};

// Runs into a directory and back out again, for runs that use the current directory.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// What a run printed. Standard error is kept in two parts: `err`, the failure's own lines, and
// `hint`, the one line of help that follows them (beginning with kHintPrefix, with its line
// end; empty when there is none). So every test of a message shows the message whole and
// first, and the tests of the help read `hint`.
struct RunOutcome {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<ConsoleColour> textColours;
  std::string hint{};
};

// Moves the last line of `err` into `hint` when it is a hint. A hint anywhere else, or a second
// one, stays in `err`, where the tests of the messages find it.
void splitHint(std::string& err, std::string& hint);

// 15:07:09 UTC on Friday 5 January 2024.
inline constexpr std::int64_t kDefaultClock = 1704467229;

// One whole run in this process, over the real file system (or the one given).
RunOutcome runInProcess(const std::vector<std::string>& arguments,
                        std::int64_t clockSeconds = kDefaultClock,
                        const std::string& timeZone = "UTC0", FileSystem* fileSystem = nullptr);

// The first words of a command line that starts `program`, one of this build's own programs,
// as a child: the program alone, or in a cross build whose tests run under an emulator, the
// emulator and then the program. On POSIX, childShellCommand gives them quoted for the shell.
std::vector<std::string> childCommand(const std::string& program);
std::string childShellCommand(const std::string& program);

// The real program, its output streams sent to files in temp (so neither is a terminal). On
// POSIX the shell runs the line, after the words of `prefix` (env, faketime); on Windows cmd.exe
// runs it, and prefix must be empty. Arguments reach the program unchanged, whatever they hold.
RunOutcome runBinary(const TempDirectory& temp, const std::string& prefix,
                     const std::vector<std::string>& arguments);

// The bytes capture text becomes in the file: every line feed preceded by a carriage return.
std::string onDisk(std::string_view text);
std::vector<std::string> onDisk(const std::vector<std::string>& pieces);

// The banner every run prints first, and the line --version answers with.
inline const std::string kBanner =
    std::string("\r\n\n                Welcome to\r\n          ORREL\r\n               Version ") +
    kVersionText + "\r\n\r\n";
inline const std::string kVersionLine = std::string("ORREL ") + kVersionText + "\r\n";

}  // namespace orrel::testkit

namespace orrel::testkit {

// The real file system, watched: which paths were opened, in order, and how many files were
// open at once at the most. It can list directories in reverse byte order, so a run that
// takes entries in the order the system lists them is caught whatever that order is.
class TrackingFileSystem : public ForwardingFileSystem {
 public:
  TrackingFileSystem();
  std::vector<std::string> listDirectory(const std::string& directory) override;
  std::unique_ptr<ReadFile> openRead(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> openWrite(const std::string& path, std::string& errorText) override;
  std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                               ReplacementFailure& failure) override;
  std::unique_ptr<WriteFile> openStandardStream(StandardStream stream,
                                                std::string& errorText) override;

  bool listInReverseByteOrder = false;
  std::vector<std::string> opened;
  int openNow = 0;
  int mostOpenAtOnce = 0;

 private:
  void noteOpen(const std::string& path);
};

}  // namespace orrel::testkit
