#include "fuzz_run.h"

#include <algorithm>
#include <cctype>

#include "run/platform.h"
#include "run/run.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

namespace orrel::fuzz {

namespace {

constexpr const char* kFinalPrompt = "Command [TL=00:00:07] (?=Help)? ";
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

}  // namespace

FuzzRun runFuzzCase(const FuzzCase& fuzzCase, std::string& violation) {
  testing::MemoryFileSystem files;
  const std::string directory = fuzzCase.currentDirectory ? "" : "game/";
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> originals;
  for (int k = 0; k < kFileCount; ++k) {
    std::optional<std::vector<std::uint8_t>> bytes = fuzzCase.shapedFile(k);
    if (!bytes) {
      continue;
    }
    std::string name = kFileNames[static_cast<std::size_t>(k)];
    if (fuzzCase.lowerCaseNames) {
      name = lowerCase(name);
    }
    originals.emplace_back(directory + name, *bytes);
    files.addFile(directory + name, std::move(*bytes));
  }
  if (!fuzzCase.currentDirectory) {
    files.addDirectory("game");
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
      arguments, clock, kTimeZones[static_cast<std::size_t>(fuzzCase.timeZone & 3)], &files);

  FuzzRun run;
  run.status = outcome.status;
  run.out = outcome.out;
  run.err = outcome.err;
  if (const testing::MemoryFileSystem::Entry* capture = files.find(capturePath)) {
    run.captureExists = true;
    run.capture = capture->bytes;
  }
  const bool captureIsData =
      std::any_of(originals.begin(), originals.end(),
                  [&](const auto& original) { return original.first == capturePath; });
  if (captureIsData) {
    run.captureExists = false;
    run.capture.clear();
  }

  violation = checkRun(run, capturePath);
  if (violation.empty()) {
    for (const auto& [path, bytes] : originals) {
      const testing::MemoryFileSystem::Entry* now = files.find(path);
      if (now == nullptr || now->bytes != bytes) {
        violation = "the game file " + path + " changed";
        break;
      }
    }
  }
  if (violation.empty() && captureIsData && run.status == 0) {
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
