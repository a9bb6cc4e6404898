#include "fuzz_run.h"

#include <cctype>

#include "capture/final_prompt.h"
#include "run/command_line.h"
#include "run/run.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel::fuzz {

namespace {

// 1000 sectors listed twice with room for the widest figures, and the scans: far more than
// any capture needs, far less than a runaway loop would write.
constexpr std::size_t kCaptureLimit = 8u << 20;

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string lowerCase(std::string name) {
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Every CR starts a CR LF, every LF ends one, and every other byte is printable ASCII.
std::string captureTextFault(const std::vector<std::uint8_t>& capture) {
  for (std::size_t k = 0; k < capture.size(); ++k) {
    const std::uint8_t c = capture[k];
    if (c == '\r') {
      if (k + 1 >= capture.size() || capture[k + 1] != '\n') {
        return "a carriage return without a line feed at byte " + std::to_string(k);
      }
      ++k;
    } else if (c == '\n') {
      return "a line feed without a carriage return at byte " + std::to_string(k);
    } else if (c < 0x20 || c > 0x7e) {
      return "byte " + std::to_string(c) + " at " + std::to_string(k);
    }
  }
  return "";
}

std::string checkRun(const FuzzRun& run, const std::string& capturePath) {
  if (run.status != 0 && run.status != 1 && run.status != 2) {
    return "exit status " + std::to_string(run.status);
  }
  if (run.out.rfind(testing::kBanner, 0) != 0) {
    return "the banner does not come first";
  }
  if ((run.status == 0) != run.err.empty()) {
    return "a report on standard error does not match exit status " + std::to_string(run.status);
  }
  // Every report line ends in CR LF but the system error line, which ends in a bare line feed.
  if (!run.err.empty() && !endsWith(run.err, "\n")) {
    return "the report does not end its last line";
  }
  if ((run.status == 0) != endsWith(run.out, "Done.\r\n")) {
    return "\"Done.\" does not match exit status " + std::to_string(run.status);
  }
  const bool writing = run.out.find("\r\nWriting " + capturePath + "\r\n") != std::string::npos;
  if (run.status == 0 && !writing) {
    return "a run that succeeded never said it was writing";
  }
  if (!writing && capturePath == "out.cap" && run.captureExists) {
    return "a capture file was created by a run that never reached the capture";
  }
  if (run.capture.size() > kCaptureLimit) {
    return "a capture of " + std::to_string(run.capture.size()) + " bytes";
  }
  if (writing) {
    if (std::string fault = captureTextFault(run.capture); !fault.empty()) {
      return "capture text: " + fault;
    }
  }
  if (run.status == 0) {
    const std::string text(run.capture.begin(), run.capture.end());
    if (!endsWith(text, kFinalPrompt)) {
      return "the capture does not end on the main prompt";
    }
  }
  return "";
}

// A trader name spelled like one of the long options is that option, met first: the answer
// the run must give, or "" for a name.
std::string longOptionAnswer(const std::string& name) {
  if (name == kHelpOption) {
    return helpText(PathRules::native());
  }
  if (name == kVersionOption) {
    return versionLine();
  }
  return "";
}

// The long option answers on standard output after the banner, with status 0, and the run
// opens no file.
std::string checkLongOptionRun(const FuzzRun& run, const std::string& answer,
                               const testing::MemoryFileSystem& files) {
  if (run.status != 0 || !run.err.empty()) {
    return "a long option gave status " + std::to_string(run.status) + " and a report";
  }
  if (run.out != testing::kBanner + answer) {
    return "a long option did not answer with its text";
  }
  if (!files.readsOpened.empty() || !files.writesOpened.empty()) {
    return "a long option opened a file";
  }
  return "";
}

}  // namespace

FuzzRun runFuzzCase(const FuzzCase& fuzzCase, std::string& violation) {
  const std::string directory = fuzzCase.currentDirectory ? "" : "game/";
  testing::MemoryGame memory(directory);
  for (int k = 0; k < kFileCount; ++k) {
    std::optional<std::vector<std::uint8_t>> bytes = fuzzCase.shapedFile(k);
    if (!bytes) {
      continue;
    }
    std::string name = fileName(k);
    if (fuzzCase.lowerCaseNames) {
      name = lowerCase(name);
    }
    memory.add(name, std::move(*bytes));
  }
  const std::string capturePath =
      fuzzCase.captureIsGameFile
          ? directory + (fuzzCase.lowerCaseNames ? "travels.dat" : "TRAVELS.DAT")
          : "out.cap";

  std::vector<std::string> arguments{fuzzCase.traderName, capturePath};
  if (!fuzzCase.currentDirectory) {
    arguments.insert(arguments.end(), {"-KV", "game"});
  }
  const std::int64_t clock =
      testing::kDefaultClock + static_cast<std::int64_t>(fuzzCase.clockShiftMinutes) * 60;
  const testing::RunOutcome outcome = testing::runInProcess(
      arguments, clock, kTimeZones[static_cast<std::size_t>(fuzzCase.timeZone & 3)], &memory.files);

  FuzzRun run;
  run.status = outcome.status;
  run.out = outcome.out;
  run.err = outcome.err;
  if (const testing::MemoryFileSystem::Entry* capture = memory.files.find(capturePath)) {
    run.captureExists = true;
    run.capture = capture->bytes;
  }
  const bool captureIsData = memory.holds(capturePath);
  if (captureIsData) {
    run.captureExists = false;
    run.capture.clear();
  }

  const std::string answer = longOptionAnswer(fuzzCase.traderName);
  violation =
      answer.empty() ? checkRun(run, capturePath) : checkLongOptionRun(run, answer, memory.files);
  if (violation.empty()) {
    if (const std::string changed = memory.changedFile(); !changed.empty()) {
      violation = "the game file " + changed + " changed";
    }
  }
  if (violation.empty() && answer.empty() && captureIsData && run.status == 0) {
    violation = "a run whose capture is a game file succeeded";
  }
  return run;
}

std::string checkFuzzInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCase fuzzCase = decodeFuzzInput(data, size);
  std::string violation;
  const FuzzRun first = runFuzzCase(fuzzCase, violation);
  if (!violation.empty()) {
    return violation;
  }
  const FuzzRun second = runFuzzCase(fuzzCase, violation);
  if (!violation.empty()) {
    return violation;
  }
  if (first.status != second.status || first.out != second.out || first.err != second.err ||
      first.capture != second.capture) {
    return "two runs of the same input differ";
  }
  return "";
}

}  // namespace orrel::fuzz
