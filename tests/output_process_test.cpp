// The files of a run at the edges a shell and the system draw, with the real program as a child:
// started without some of its standard streams, its standard error sent to the capture's file,
// a file-size limit that stops the export. No console line lands in the capture or the export,
// and a failed export leaves the earlier file whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "support/test_platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "support/child_process.h"
#endif

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::RunOutcome;
using testkit::TempDirectory;

// Bob's game with many ports on his travels, so that his export is longer than his capture.
GameBuilder bobsGame() {
  GameBuilder game;
  game.trader(5, "Bob", 3).avoid(5, 12).warps(22, {21});
  for (int sector = 1; sector <= 200; ++sector) {
    game.sectorWord(sector, SectorRecord::portNumber, static_cast<std::int16_t>(sector))
        .travel(5, sector);
  }
  return game;
}

#ifdef _WIN32

// Started with no standard handles at all, the program puts each on NUL before it opens
// anything: the capture and the export hold what they should and no console line.
TEST(StandardHandles, MissingOnesAreOpenedOnNulBeforeAnythingElse) {
  TempDirectory temp;
  bobsGame().writeTo(temp.path() / "game");
  const std::wstring program = testkit::pathFromText(ORREL_BINARY).wstring();
  std::wstring command = L"\"" + program + L"\" Bob \"" +
                         testkit::pathFromText(temp / "out.cap").wstring() + L"\" /KV \"" +
                         testkit::pathFromText(temp / "game").wstring() + L"\" --json \"" +
                         testkit::pathFromText(temp / "out.json").wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = nullptr;
  startup.hStdError = nullptr;
  PROCESS_INFORMATION process{};
  ASSERT_NE(::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process),
            0);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  EXPECT_EQ(status, 0u);
  const std::string capture = fixture::readFileText(temp.path() / "out.cap");
  EXPECT_EQ(capture.rfind("Command [TL=", 0), 0u) << capture.substr(0, 80);
  EXPECT_EQ(capture.find("Writing"), std::string::npos);
  const std::string document = fixture::readFileText(temp.path() / "out.json");
  EXPECT_EQ(document.rfind("{", 0), 0u) << document.substr(0, 80);
}

#else

using testkit::ChildOutcome;
using testkit::ChildSetup;

class OutputProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testkit::faketimeInstalled()) {
      GTEST_SKIP() << "faketime is not installed";
    }
    bobsGame().writeTo(temp.path() / "game");
    // What the same run writes in this process, under the same frozen clock.
    const RunOutcome reference = testkit::runInProcess(
        {"Bob", temp / "reference.cap", "-KV", dir, "--json", temp / "reference.json"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    referenceCapture = fixture::readFileText(temp.path() / "reference.cap");
    referenceExport = fixture::readFileText(temp.path() / "reference.json");
    std::filesystem::remove(temp.path() / "reference.cap");
    std::filesystem::remove(temp.path() / "reference.json");
  }

  ChildOutcome run(ChildSetup setup) {
    setup.frozenClock = true;
    return testkit::runChild(setup);
  }

  TempDirectory temp;
  const std::string dir = temp / "game/";
  std::string referenceCapture;
  std::string referenceExport;
  testkit::ChildFiles files;
};

// Started without standard input, output or error (">&-"), the program puts each on the null
// device first: the capture and the export cannot take a stream's descriptor, so neither
// receives a console line. (The clock is not frozen here: the library that freezes it keeps a
// descriptor of its own open, which would hide the fault.)
TEST_F(OutputProcess, MissingStandardStreamsAreOpenedOnTheNullDevice) {
  const std::string firstLine = referenceCapture.substr(0, referenceCapture.find('\n', 2) + 1);
  for (const std::vector<int>& closed :
       {std::vector<int>{1}, std::vector<int>{0, 1}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE(closed.size());
    ChildSetup setup{{"Bob", temp / "c.cap", "-KV", dir, "--json", temp / "x.json"}};
    setup.closed = closed;
    const ChildOutcome child = testkit::runChild(setup);
    ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
    EXPECT_EQ(child.status, 0);
    const std::string capture = fixture::readFileText(temp.path() / "c.cap");
    EXPECT_EQ(capture.substr(0, firstLine.size()), firstLine);
    const std::size_t prompt = std::string(" (?=Help)? ").size();
    ASSERT_GT(capture.size(), prompt);
    EXPECT_EQ(capture.substr(capture.size() - prompt),
              referenceCapture.substr(referenceCapture.size() - prompt));
    EXPECT_EQ(capture.find("Writing"), std::string::npos);
    const std::string document = fixture::readFileText(temp.path() / "x.json");
    EXPECT_EQ(document.substr(0, 30), referenceExport.substr(0, 30));
    EXPECT_EQ(document.find("Writing"), std::string::npos);
  }
}

// The capture is the file standard error writes ("2> err.txt"), and the export fails after the
// capture is complete: the failure follows the capture in that file instead of overwriting its
// first bytes.
TEST_F(OutputProcess, NoConsoleLineOverwritesACaptureThatIsStandardErrorsFile) {
  const std::string capture = temp / "err.txt";
  const std::string json = temp / "none/x.json";
  ChildSetup setup{{"Bob", capture, "-KV", dir, "--json", json}};
  setup.err = files.create(capture);
  const ChildOutcome child = run(setup);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(fixture::readFileText(capture),
            referenceCapture + "** ERROR ** Unable to open the JSON file \"" + json +
                "\" for writing.\r\n          : No such file or directory\n");
}

// The export is the file standard output writes ("> x.json"): written through it, after the
// console lines, and "Done." after it.
TEST_F(OutputProcess, AnExportThatIsStandardOutputsFileFollowsTheConsoleLines) {
  const std::string json = temp / "x.json";
  ChildSetup setup{{"Bob", temp / "c.cap", "-KV", dir, "--json", json}};
  setup.out = files.create(json);
  const ChildOutcome child = run(setup);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  EXPECT_EQ(child.status, 0) << child.err;
  const std::string written = fixture::readFileText(json);
  const std::string writing = "Writing " + json + "\r\n";
  ASSERT_NE(written.find(writing), std::string::npos) << written;
  EXPECT_EQ(written.substr(written.find(writing) + writing.size()), referenceExport + "Done.\r\n");
}

// An export into a FIFO is written into it, as a device is: the FIFO is not replaced by a file.
TEST_F(OutputProcess, AnExportIntoAFifoIsWrittenDirectly) {
  const std::string fifo = temp / "export.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_LT(referenceExport.size(), static_cast<std::size_t>(::fcntl(reader, F_GETPIPE_SZ)));
  const ChildOutcome child = run(ChildSetup{{"Bob", temp / "c.cap", "-KV", dir, "--json", fifo}});
  std::string arrived;
  char buffer[4096];
  for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
    arrived.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(reader);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  EXPECT_EQ(child.status, 0) << child.err;
  EXPECT_EQ(arrived, referenceExport);
  EXPECT_TRUE(std::filesystem::is_fifo(temp.path() / "export.fifo"));
}

// A file-size limit stops the export part way (the capture goes to a pipe, which no such limit
// stops): the export fails, and the earlier export stays whole, with nothing left beside it.
TEST_F(OutputProcess, AFailedExportLeavesTheEarlierFileWhole) {
  const std::string json = temp / "x.json";
  std::ofstream(json) << "the earlier export\n";
  ChildSetup setup{{"Bob", "/dev/stdout", "-KV", dir, "--json", json}};
  setup.fileSize = 1000;
  ASSERT_GT(referenceExport.size(), *setup.fileSize);
  const ChildOutcome child = run(setup);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.err, "** ERROR ** Unable to write to the JSON file \"" + json + "\".\r\n");
  EXPECT_NE(child.out.find(referenceCapture + "Writing " + json + "\r\n"), std::string::npos);
  EXPECT_EQ(fixture::readFileText(json), "the earlier export\n");
  EXPECT_EQ(testkit::entryNames(temp.path()), (std::set<std::string>{"game", "x.json"}));
}

// The run is stopped by a signal at the moment the replacement of its export or of its map
// exists (a Ctrl+C, a kill, a closed terminal at a slow disk's pace): the replacement is gone,
// the earlier file is whole, the capture complete, and the run ends by that very signal.
TEST_F(OutputProcess, ARunEndedByASignalLeavesNoReplacementBehind) {
  if (*ORREL_CREATE_WATCH == '\0') {
    GTEST_SKIP() << "the create watch is preloaded only into a program linked as usual, with no "
                    "sanitizer or emulator";
  }
  const std::string json = temp / "x.json";
  const std::string map = temp / "x.svg";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const int creation : {1, 2}) {  // the export's replacement, then the map's
      SCOPED_TRACE(std::string(::strsignal(signal)) + (creation == 1 ? ", export" : ", map"));
      std::ofstream(json) << "the earlier export\n";
      std::ofstream(map) << "the earlier map\n";
      ChildSetup setup{{"Bob", temp / "c.cap", "-KV", dir, "--json", json, "--map", map}};
      setup.environment = {{"LD_PRELOAD", ORREL_CREATE_WATCH},
                           {"ORREL_SIGNAL_AT_CREATE", std::to_string(creation)},
                           {"ORREL_SIGNAL", std::to_string(signal)}};
      const ChildOutcome child = run(setup);
      EXPECT_FALSE(child.exited) << "exit status " << child.status << ": " << child.err;
      EXPECT_EQ(child.status, signal);
      EXPECT_EQ(testkit::entryNames(temp.path()),
                (std::set<std::string>{"c.cap", "game", "x.json", "x.svg"}));
      EXPECT_EQ(fixture::readFileText(temp.path() / "c.cap"), referenceCapture);
      EXPECT_EQ(fixture::readFileText(json),
                creation == 1 ? "the earlier export\n" : referenceExport);
      EXPECT_EQ(fixture::readFileText(map), "the earlier map\n");
    }
  }
}

// A replacement is created readable by its owner alone, and given the earlier file's (or a new
// file's) permissions only afterwards: a private export is never readable by others, not even
// while it is written.
TEST_F(OutputProcess, AReplacementIsPrivateFromItsCreation) {
  if (*ORREL_CREATE_WATCH == '\0') {
    GTEST_SKIP() << "the create watch is preloaded only into a program linked as usual, with no "
                    "sanitizer or emulator";
  }
  const std::string json = temp / "private.json";
  const std::string log = temp / "created.log";
  std::ofstream(json) << "the earlier export\n";
  std::filesystem::permissions(
      json, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ChildSetup setup{{"Bob", temp / "c.cap", "-KV", dir, "--json", json, "--map", temp / "new.svg"}};
  setup.environment = {{"LD_PRELOAD", ORREL_CREATE_WATCH}, {"ORREL_CREATE_LOG", log}};
  const mode_t mask = ::umask(022);
  const ChildOutcome child = run(setup);
  ::umask(mask);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  ASSERT_EQ(child.status, 0) << child.err;
  std::ifstream created(log);
  std::string mode;
  std::string name;
  int replacements = 0;
  while (created >> mode >> name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mode, "600");
    ++replacements;
  }
  EXPECT_EQ(replacements, 2);
  EXPECT_EQ(std::filesystem::status(json).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(
      std::filesystem::status(temp.path() / "new.svg").permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

#endif

}  // namespace
}  // namespace orrel
