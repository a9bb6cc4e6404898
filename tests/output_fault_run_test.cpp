// The rules every output beside the capture keeps, one table of faults crossed with the three
// outputs (the export, the drawing and the page): a name that leads to a game file or to an
// output written before it is refused before anything is opened, and a file that cannot be
// opened or written ends the run with status 1 after the outputs before it, which are whole.
// The message names the output's kind and its path as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "capture/capture_output.h"
#include "export/export_output.h"
#include "hand_worked_universe.h"
#include "map/map_output.h"
#include "output/run_outputs.h"

namespace orrel {
namespace {

using namespace hand_worked;
using testkit::RunOutcome;
using testkit::TempDirectory;

// An output under test: its option, the ending its name takes, and its kind. A map is written
// after the export, so a run that tests a map writes the export too (bob.json).
struct Output {
  const char* label;
  const char* option;
  const char* ending;
  const OutputKind* kind;
};

constexpr Output kOutputs[] = {{"export", "--json", ".json", &kExportKind},
                               {"drawing", "--map", ".svg", &kMapKind},
                               {"page", "--map", ".html", &kMapKind}};

bool isMap(const Output& output) { return output.kind == &kMapKind; }

// How far a run gets before its fault.
enum class Fails { beforeAnyIsOpened, onOpening, onWriting };

struct Fault {
  const char* label;
  // The output's path, from the run's temporary directory and the output's ending; it may
  // make links and folders first. The capture and the export exist when it is called.
  std::function<std::string(const TempDirectory&, const std::string& ending)> path;
  // The message: a rule's message, filled with the output's kind and path, and for a refusal
  // as another output the kind of that output.
  const char* message;
  const OutputKind* otherOutput;
  const char* systemError;  // the system's reason on the line after, or ""
  Fails fails;
  const char* onlyFor = nullptr;  // the option of the one kind of output the case is for
  const char* lacking = nullptr;  // what the platform lacks for the case, if it does
};

struct FaultCase {
  Fault fault;
  Output output;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.fault.label << " as the " << c.output.label;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Fault kFaults[] = {
    {"aGameFileByALink",
     [](const TempDirectory& t, const std::string& ending) {
       std::filesystem::create_symlink(t / "game/TRAVELS.DAT", t / ("link" + ending));
       return t / ("link" + ending);
     },
     kGameFileRefusal, nullptr, "", Fails::beforeAnyIsOpened, nullptr,
     testkit::kLacksSymbolicLinks},
    // Only the export may be named as a game file is: a map's name ends in .svg, .html or .htm.
    {"aGameFile", [](const TempDirectory& t, const std::string&) { return t / "game/KVDATA.DAT"; },
     kGameFileRefusal, nullptr, "", Fails::beforeAnyIsOpened, "--json"},
    // The next run would read it as the game's data.
    {"aGameFileNameInAnotherCase",
     [](const TempDirectory& t, const std::string&) { return t / "game/Kvcorp.dat"; },
     kGameFileRefusal, nullptr, "", Fails::beforeAnyIsOpened, "--json"},
    {"theCapture", [](const TempDirectory& t, const std::string&) { return t / "bob.cap"; },
     kOtherOutputRefusal, &kCaptureKind, "", Fails::beforeAnyIsOpened, "--json"},
    {"theCaptureByAHardLink",
     [](const TempDirectory& t, const std::string& ending) {
       std::filesystem::create_hard_link(t / "bob.cap", t / ("capture" + ending));
       return t / ("capture" + ending);
     },
     kOtherOutputRefusal, &kCaptureKind, "", Fails::beforeAnyIsOpened},
    {"theExportByAHardLink",
     [](const TempDirectory& t, const std::string& ending) {
       std::filesystem::create_hard_link(t / "bob.json", t / ("export" + ending));
       return t / ("export" + ending);
     },
     kOtherOutputRefusal, &kExportKind, "", Fails::beforeAnyIsOpened, "--map"},
    {"inAMissingDirectory",
     [](const TempDirectory& t, const std::string& ending) { return t / ("none/x" + ending); },
     kOpenFailure, nullptr, "No such file or directory", Fails::onOpening},
    {"aDirectory",
     [](const TempDirectory& t, const std::string& ending) {
       std::filesystem::create_directory(t / ("maps" + ending));
       return t / ("maps" + ending);
     },
     kOpenFailure, nullptr, "Is a directory", Fails::onOpening},
    {"aFullDevice",
     [](const TempDirectory&, const std::string&) { return std::string("/dev/full"); },
     kExportKind.writeFailure, nullptr, "No space left on device", Fails::onWriting, "--json",
     testkit::kLacksFullDevice},
};

std::vector<FaultCase> faultCases() {
  std::vector<FaultCase> cases;
  for (const Fault& fault : kFaults) {
    for (const Output& output : kOutputs) {
      if (fault.onlyFor == nullptr || std::string(fault.onlyFor) == output.option) {
        cases.push_back({fault, output});
      }
    }
  }
  return cases;
}

class OutputFaultRun : public HandWorkedRun, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OutputFaultRun, EndsWithItsMessageAndKeepsTheOtherFilesWhole) {
  const Fault& fault = GetParam().fault;
  const Output& output = GetParam().output;
  if (fault.lacking != nullptr) {
    GTEST_SKIP() << fault.lacking;
  }
  // A first run writes the capture and the export whole; then both are an earlier run's.
  const std::string exportPath = temp / "bob.json";
  ASSERT_EQ(run("bOB", handWorkedUniverse(), testkit::kDefaultClock, "UTC0", {"--json", exportPath})
                .status,
            0);
  const std::string wholeCapture = fileText(capturePath());
  const std::string wholeExport = fileText(exportPath);
  for (const std::string& earlier : {capturePath(), exportPath}) {
    std::ofstream(earlier, std::ios::binary) << "x";
  }

  const std::string path = fault.path(temp, output.ending);
  std::vector<std::string> more{output.option, path};
  if (isMap(output)) {
    more.insert(more.begin(), {"--json", exportPath});
  }
  const RunOutcome outcome = run("bOB", handWorkedUniverse(), testkit::kDefaultClock, "UTC0", more);
  EXPECT_EQ(outcome.status, 1);
  std::string message =
      fault.otherOutput != nullptr
          ? formatText(fault.message, output.kind->name, path.c_str(), fault.otherOutput->name)
      : fault.fails == Fails::onWriting
          ? formatText(fault.message, path.c_str())
          : formatText(fault.message, output.kind->name, path.c_str());
  if (*fault.systemError != '\0') {
    message += std::string("          : ") + fault.systemError + "\n";
  }
  EXPECT_EQ(outcome.err, message);

  // The console up to the first output opened, and a line for each opened after it.
  std::string console = testkit::kBanner + "Searching for user \"bOB\" ...\r\n" +
                        fixture::readingLines(temp / "game/", 6) + "Player #5, corp #3\r\n";
  const bool opened = fault.fails != Fails::beforeAnyIsOpened;
  if (opened) {
    console += "Writing " + capturePath() + "\r\n";
    if (isMap(output)) {
      console += "Writing " + exportPath + "\r\n";
    }
    if (fault.fails == Fails::onWriting) {
      console += "Writing " + path + "\r\n";
    }
  }
  EXPECT_EQ(outcome.out, console);
  EXPECT_EQ(fileText(capturePath()), opened ? wholeCapture : "x");
  EXPECT_EQ(fileText(exportPath), opened && isMap(output) ? wholeExport : "x");
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputFaultRun, ::testing::ValuesIn(faultCases()),
                         [](const auto& info) {
                           return std::string(info.param.fault.label) + "_" +
                                  info.param.output.label;
                         });

}  // namespace
}  // namespace orrel
