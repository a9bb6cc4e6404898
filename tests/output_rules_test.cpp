// The rules every file a run writes follows, in memory: how a path is taken apart under each
// platform's rules, the game-file name rule, and the run's outputs refused before any is opened,
// replaced only once complete, and failing with their own messages. The cases that need the
// real program as a child process are in output_process_test.cpp.
#include <gtest/gtest.h>

#include <set>

#include "base/failure.h"
#include "capture/capture_output.h"
#include "export/export_output.h"
#include "map/map_output.h"
#include "output/run_outputs.h"
#include "platform/file_system.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

TEST(SplitPath, TakesThePathApartAtEachRulesSeparators) {
  struct Case {
    const char* path;
    PathParts posix;
    PathParts windows;
  };
  const Case cases[] = {
      {"out.cap", {"", "out.cap", ""}, {"", "out.cap", ""}},
      {"game/KVDATA.DAT", {"game/", "KVDATA.DAT", ""}, {"game/", "KVDATA.DAT", ""}},
      {"cs\\kvdata.dat", {"", "cs\\kvdata.dat", ""}, {"cs\\", "kvdata.dat", ""}},
      {"a\\b/c.cap", {"a\\b/", "c.cap", ""}, {"a\\b/", "c.cap", ""}},
      {"game\\KVDATA.DAT:x", {"", "game\\KVDATA.DAT:x", ""}, {"game\\", "KVDATA.DAT", ":x"}},
      {"KVDATA.DAT::$DATA", {"", "KVDATA.DAT::$DATA", ""}, {"", "KVDATA.DAT", "::$DATA"}},
      {"C:KVDATA.DAT", {"", "C:KVDATA.DAT", ""}, {"C:", "KVDATA.DAT", ""}},
      {"C:\\kv\\x.json:s:$DATA",
       {"", "C:\\kv\\x.json:s:$DATA", ""},
       {"C:\\kv\\", "x.json", ":s:$DATA"}},
      {"dir/", {"dir/", "", ""}, {"dir/", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (const bool windows : {false, true}) {
      const PathParts& expected = windows ? c.windows : c.posix;
      const PathParts parts =
          splitPath(c.path, windows ? PathRules::windows() : PathRules::posix());
      EXPECT_EQ(parts.directory, expected.directory) << windows;
      EXPECT_EQ(parts.name, expected.name) << windows;
      EXPECT_EQ(parts.stream, expected.stream) << windows;
    }
  }
}

// The game-file name rule finds the final name at every separator the platform has: on Windows
// "cs\kvdata.dat" in the game's folder is KVDATA.DAT's name in another case, even where the
// folder tells the two apart (a case-sensitive folder, or a file not opened by this run).
TEST(GameFileNameRule, FindsTheFinalNameAtEverySeparator) {
  testkit::MemoryFileSystem files;
  files.addDirectory("cs");
  OpenedDataFiles opened;
  opened.directory = "cs/";
  opened.names = {"KVDATA.DAT"};
  EXPECT_TRUE(isGameFilePath(files, opened, "cs/kvdata.dat"));
  const bool backslashSeparates = PathRules::native().separates('\\');
  EXPECT_EQ(isGameFilePath(files, opened, "cs\\kvdata.dat"), backslashSeparates);
  EXPECT_EQ(isGameFilePath(files, opened, "cs\\\\Kvdata.Dat"), backslashSeparates);
  EXPECT_FALSE(isGameFilePath(files, opened, "cs/kvdata.dat.cap"));
}

// Any number of outputs: each is checked against the game files and against every output
// before it, all before anything is opened for writing, and the message names both kinds.
TEST(RunOutputs, EveryOutputIsRefusedBeforeAnyIsOpened) {
  testkit::MemoryFileSystem files;
  files.addFile("game/KVDATA.DAT", {1, 2, 3});
  files.addFile("earlier.svg", {4});
  OpenedDataFiles opened;
  opened.directory = "game/";
  opened.names = {"KVDATA.DAT"};
  opened.identities = {*files.entryStatus("game/KVDATA.DAT").identity};
  struct Case {
    const char* label;
    std::vector<OutputSink> sinks;
    std::string message;
  };
  const std::vector<Case> cases{
      {"the third is the first",
       {captureOutput("out.cap"), exportOutput("out.json"), mapOutput("./out.cap")},
       "** ERROR ** The map file \"./out.cap\" is the capture file; it is not overwritten.\r\n"},
      {"the third is the second, which exists",
       {captureOutput("out.cap"), exportOutput("earlier.svg"), mapOutput("earlier.svg")},
       "** ERROR ** The map file \"earlier.svg\" is the JSON file; it is not overwritten.\r\n"},
      {"the third is a game file",
       {captureOutput("out.cap"), exportOutput("out.json"), mapOutput("game/kvdata.dat")},
       "** ERROR ** The map file \"game/kvdata.dat\" is a game data file; it is not "
       "overwritten.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      RunOutputs outputs(files, opened, c.sinks);
      ADD_FAILURE() << "not refused";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.report().message, c.message);
    }
    EXPECT_TRUE(files.writesOpened.empty());
  }
}

// A path from the command line shows its control characters as "?" in the run's own messages,
// so that it cannot drive the terminal that shows them; the capture's open failure, which the
// game's tools have always printed, keeps every byte.
TEST(RunOutputs, ControlCharactersOfAPathShowAsQuestionMarksInTheRunsOwnMessages) {
  testkit::MemoryFileSystem files;
  files.addDirectory("game");
  const OpenedDataFiles opened{"game/", {}, {}};
  const std::string title = "\x1b]0;owned\x07";
  struct Case {
    const char* label;
    std::vector<OutputSink> sinks;
    std::string message;
  };
  const std::vector<Case> cases{
      {"the capture cannot be opened",
       {captureOutput("none/" + title + ".cap")},
       "** ERROR ** Unable to open the capture file \"none/" + title + ".cap\" for writing.\r\n"},
      {"the export cannot be opened",
       {captureOutput("out.cap"), exportOutput("none/" + title + ".json")},
       "** ERROR ** Unable to open the JSON file \"none/?]0;owned?.json\" for writing.\r\n"},
      {"the map is the capture",
       {captureOutput(title + ".cap"), mapOutput(title + ".cap")},
       "** ERROR ** The map file \"?]0;owned?.cap\" is the capture file; it is not "
       "overwritten.\r\n"},
  };
  const RenderReport writes = [](OutputFile& file, const RunReport&) { file.write("x"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<OutputSink> sinks = c.sinks;
    for (OutputSink& sink : sinks) {
      sink.render = writes;
    }
    testkit::RecordingConsole console;
    try {
      RunOutputs outputs(files, opened, sinks);
      outputs.writeAll(RunReport{}, console);
      ADD_FAILURE() << "not refused";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.report().message, c.message);
    }
  }
}

// The progress line of each output names it as its messages do: the capture's path byte for
// byte, the others' control characters as "?".
TEST(RunOutputs, ControlCharactersOfAPathShowAsQuestionMarksInTheOutputsProgressLines) {
  testkit::MemoryFileSystem files;
  files.addDirectory("game");
  const OpenedDataFiles opened{"game/", {}, {}};
  const std::string title = "\x1b]0;owned\x07";
  std::vector<OutputSink> sinks{captureOutput(title + ".cap"), exportOutput(title + ".json"),
                                mapOutput(title + ".svg")};
  for (OutputSink& sink : sinks) {
    sink.render = [](OutputFile& file, const RunReport&) { file.write("x"); };
  }
  testkit::RecordingConsole console;
  RunOutputs(files, opened, sinks).writeAll(RunReport{}, console);
  EXPECT_EQ(console.out,
            "Writing " + title + ".cap\r\nWriting ?]0;owned?.json\r\nWriting ?]0;owned?.svg\r\n");
}

// An output beside the capture reaches its target only when closed: the earlier file stays
// whole while it is written and when it is given up.
const OutputKind kTestKind{"test file", "** ERROR ** Unable to write to the test file \"%s\".\r\n"};

TEST(RunOutputs, AReplacedOutputLeavesTheEarlierFileUntilItIsComplete) {
  testkit::MemoryFileSystem files;
  files.addDirectory("game");
  files.addFile("out.json", {'o', 'l', 'd'});
  OpenedDataFiles opened;
  opened.directory = "game/";
  testkit::RecordingConsole console;
  static testkit::MemoryFileSystem* seen = nullptr;
  seen = &files;
  const RenderReport givenUp = [](OutputFile& file, const RunReport&) {
    file.write("{}");
    EXPECT_EQ(seen->find("out.json")->bytes, (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    fail("given up");
  };
  const RenderReport completed = [](OutputFile& file, const RunReport&) {
    file.write("{");
    file.write("}");
    EXPECT_EQ(seen->find("out.json")->bytes, (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  };
  const RunReport report;
  try {
    RunOutputs outputs(
        files, opened,
        {captureOutput("out.cap"), {&kTestKind, "out.json", OutputWriting::replaced, givenUp}});
    outputs.writeAll(report, console);
    ADD_FAILURE() << "not given up";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message, "given up");
  }
  EXPECT_EQ(files.find("out.json")->bytes, (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  RunOutputs outputs(
      files, opened,
      {captureOutput("out.cap"), {&kTestKind, "out.json", OutputWriting::replaced, completed}});
  outputs.writeAll(report, console);
  EXPECT_EQ(files.find("out.json")->bytes, (std::vector<std::uint8_t>{'{', '}'}));
  EXPECT_EQ(console.out,
            "Writing out.cap\r\nWriting out.json\r\nWriting out.cap\r\nWriting out.json\r\n");
}

// A write or a close that fails ends the run with that output's own message, its path in it.
TEST(RunOutputs, AFailedWriteOrCloseGivesTheOutputsMessage) {
  testkit::MemoryFileSystem files;
  files.addDirectory("game");
  OpenedDataFiles opened;
  opened.directory = "game/";
  testkit::RecordingConsole console;
  const RenderReport writes = [](OutputFile& file, const RunReport&) { file.write("x"); };
  for (const bool atClose : {false, true}) {
    SCOPED_TRACE(atClose ? "close" : "write");
    files.failWriteAt.reset();
    files.failClose = atClose;
    if (!atClose) {
      files.failWriteAt = 0;
    }
    try {
      RunOutputs outputs(files, opened, {{&kTestKind, "out.txt", OutputWriting::inPlace, writes}});
      outputs.writeAll(RunReport{}, console);
      ADD_FAILURE() << "no failure";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.report().message,
                "** ERROR ** Unable to write to the test file \"out.txt\".\r\n");
    }
  }
}

// Another run of the same outputs renames over this run's export once it is in place, and the
// number of the file it freed is given to a new file that becomes this run's map target (or the
// earlier map's number to a new export target): a file the run no longer holds is never taken
// for one of its outputs.
TEST(RunOutputs, AFileNoLongerHeldIsNoOtherOutput) {
  // The memory file system, except that one path shows the identity of a file gone from it.
  class ReusingFileSystem : public testkit::MemoryFileSystem {
   public:
    EntryStatus entryStatus(const std::string& path) override {
      EntryStatus status = MemoryFileSystem::entryStatus(path);
      if (path == reusedBy && reused) {
        status.identity = reused;
      }
      return status;
    }
    std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                                 ReplacementFailure& failure) override {
      std::unique_ptr<WriteFile> file = MemoryFileSystem::createReplacement(target, failure);
      if (file) {
        lastReplacement = file->identity();
      }
      return file;
    }
    std::string reusedBy;
    std::optional<FileIdentity> reused;
    std::optional<FileIdentity> lastReplacement;
    std::optional<FileIdentity> earlierMap;
  };
  static ReusingFileSystem* files = nullptr;
  const RenderReport writes = [](OutputFile& file, const RunReport&) { file.write("x"); };
  // Written before the export: the earlier map's number is now a new export target's.
  const RenderReport mapsNumberAtTheExport = [](OutputFile& file, const RunReport&) {
    file.write("x");
    files->reusedBy = "out.json";
    files->reused = files->earlierMap;
  };
  // Written between the export and the map: the export's number is now a new map target's.
  const RenderReport exportsNumberAtTheMap = [](OutputFile& file, const RunReport&) {
    file.write("x");
    files->reusedBy = "out.svg";
    files->reused = files->lastReplacement;
  };
  for (const bool atTheMap : {false, true}) {
    SCOPED_TRACE(atTheMap ? "the export's number at the map" : "the map's number at the export");
    ReusingFileSystem memory;
    files = &memory;
    memory.addDirectory("game");
    memory.addFile("out.svg", {'o', 'l', 'd'});
    memory.earlierMap = memory.entryStatus("out.svg").identity;
    OpenedDataFiles opened;
    opened.directory = "game/";
    testkit::RecordingConsole console;
    RunOutputs outputs(memory, opened,
                       {{&kTestKind, "first.txt", OutputWriting::inPlace,
                         atTheMap ? writes : mapsNumberAtTheExport},
                        {&kTestKind, "out.json", OutputWriting::replaced, writes},
                        {&kTestKind, "between.txt", OutputWriting::inPlace,
                         atTheMap ? exportsNumberAtTheMap : writes},
                        {&kTestKind, "out.svg", OutputWriting::replaced, writes}});
    outputs.writeAll(RunReport{}, console);
    EXPECT_EQ(
        console.out,
        "Writing first.txt\r\nWriting out.json\r\nWriting between.txt\r\nWriting out.svg\r\n");
    EXPECT_EQ(memory.find("out.svg")->bytes, std::vector<std::uint8_t>{'x'});
  }
}

}  // namespace
}  // namespace orrel
