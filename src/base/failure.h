// The one way a phase ends the run: it throws RunFailure carrying the whole report, and run
// control prints that report once, at the top, and turns it into the exit status.
#pragma once

#include <exception>
#include <string>

namespace orrel {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // failures that end with the usage line

// What the run prints when any allocation fails, wherever that happens.
inline constexpr const char* kOutOfMemoryMessage =
    "** ERROR ** Unable to allocate memory for data space.\r\n";

struct FailureReport {
  std::string message;      // one or more console lines, each ending in "\r\n"
  std::string systemError;  // the platform's text for the failed call; empty when none is shown
  bool showUsage = false;
  int exitStatus = kExitFailure;
};

class RunFailure : public std::exception {
 public:
  explicit RunFailure(FailureReport report) : report_(std::move(report)) {}
  const FailureReport& report() const { return report_; }
  const char* what() const noexcept override { return report_.message.c_str(); }

 private:
  FailureReport report_;
};

[[noreturn]] inline void fail(std::string message) {
  throw RunFailure(FailureReport{std::move(message), {}, false, kExitFailure});
}

[[noreturn]] inline void failWithSystemError(std::string message, std::string systemError) {
  throw RunFailure(FailureReport{std::move(message), std::move(systemError), false, kExitFailure});
}

[[noreturn]] inline void failWithUsage(std::string message, std::string systemError = {}) {
  throw RunFailure(FailureReport{std::move(message), std::move(systemError), true, kExitUsage});
}

}  // namespace orrel
