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

// How the one line of help for a person begins. It follows every other line of a report, so
// that a script reading the message (the first line) meets the same bytes as ever, and can
// tell the help apart by this beginning.
inline constexpr const char* kHintPrefix = "** HINT ** ";

struct FailureReport {
  std::string message;      // one or more console lines, each ending in "\r\n"
  std::string systemError;  // the platform's text for the failed call; empty when none is shown
  bool showUsage = false;
  int exitStatus = kExitFailure;
  // What was wrong and what to do, for a person: one sentence or two, without the prefix and
  // the line end; empty when the message says it all. A report with the usage line always
  // ends with a pointer to the help, so that line is never empty there.
  std::string hint{};
};

class RunFailure : public std::exception {
 public:
  explicit RunFailure(FailureReport report) : report_(std::move(report)) {}
  const FailureReport& report() const { return report_; }
  const char* what() const noexcept override { return report_.message.c_str(); }

 private:
  FailureReport report_;
};

[[noreturn]] inline void fail(std::string message, std::string hint = {}) {
  throw RunFailure(FailureReport{std::move(message), {}, false, kExitFailure, std::move(hint)});
}

[[noreturn]] inline void failWithSystemError(std::string message, std::string systemError,
                                             std::string hint = {}) {
  throw RunFailure(FailureReport{std::move(message), std::move(systemError), false, kExitFailure,
                                 std::move(hint)});
}

[[noreturn]] inline void failWithUsage(std::string message, std::string systemError = {},
                                       std::string hint = {}) {
  throw RunFailure(
      FailureReport{std::move(message), std::move(systemError), true, kExitUsage, std::move(hint)});
}

// The same failure with the hint given, where it has none yet.
[[noreturn]] inline void failWithHint(const RunFailure& failure, std::string hint) {
  FailureReport report = failure.report();
  if (report.hint.empty()) {
    report.hint = std::move(hint);
  }
  throw RunFailure(std::move(report));
}

}  // namespace orrel
