// The rules every file a run writes follows (the capture, and beside it the export): never a
// game file and never another output of the run, by any name, link or stream, decided before
// the capture is opened; the export put in place only once complete. Whole runs of the real
// program where a link is involved; the Windows spellings (streams, both separators) under
// wine.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "base/failure.h"
#include "base/text_format.h"
#include "capture/capture_output.h"
#include "export/export_output.h"
#include "fixture/game_builder.h"
#include "map/map_output.h"
#include "output/run_outputs.h"
#include "platform/file_system.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;
using testkit::TempDirectory;

std::string lowerCase(std::string text) {
  for (char& c : text) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}

std::map<GameFile, std::string> lowerCaseNames() {
  std::map<GameFile, std::string> names;
  for (const GameFile file : fixture::kReadingOrder) {
    names[file] = lowerCase(fixture::fileName(file));
  }
  return names;
}

constexpr const char* kCapture = kCaptureKind.name;
constexpr const char* kJson = kExportKind.name;

std::string refusal(const char* format, const char* kind, const std::string& path) {
  return formatText(format, kind, path.c_str());
}

// The export named as the capture, by whatever path.
std::string formatCaptureRefusal(const std::string& jsonPath) {
  return formatText(kOtherOutputRefusal, kJson, jsonPath.c_str(), kCapture);
}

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
  opened.identities = {*files.identify("game/KVDATA.DAT")};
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
    std::optional<FileIdentity> identify(const std::string& path) override {
      if (path == reusedBy && reused) {
        return reused;
      }
      return MemoryFileSystem::identify(path);
    }
    std::unique_ptr<WriteFile> createReplacement(const std::string& target,
                                                 std::string& errorText) override {
      std::unique_ptr<WriteFile> file = MemoryFileSystem::createReplacement(target, errorText);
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
    memory.earlierMap = memory.identify("out.svg");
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

class OutputRun : public ::testing::Test {
 protected:
  void writeGame(const std::map<GameFile, std::string>& names = {}) {
    GameBuilder game;
    game.trader(5, "Bob", 3);
    game.writeTo(temp.path() / "game", names);
    gameEntries = testkit::entryNames(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
  }

  RunOutcome runWith(const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"Bob"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.insert(arguments.end(), {"-KV", dir});
    return testkit::runBinary(temp, "", arguments);
  }

  // The console of a run refused before anything was written (the data files shown as they
  // are stored: in capitals, or in lower case).
  std::string consoleThroughReading(bool lowerCaseGame = false) const {
    std::string reading = fixture::readingLines(dir, 6);
    if (lowerCaseGame) {
      reading.clear();
      for (const GameFile file : fixture::kReadingOrder) {
        reading +=
            "Reading " + fixture::shownDataPath(dir, lowerCase(fixture::fileName(file))) + "\r\n";
      }
    }
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" + reading +
           "Player #5, corp #3\r\n";
  }

  void expectGameUnchanged() {
    EXPECT_EQ(testkit::entryNames(temp.path() / "game"), gameEntries);
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }

  TempDirectory temp;
  const std::string dir = temp / "game";
  std::set<std::string> gameEntries;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

// A link (dangling or not, directly or through other links, absolute or relative) that leads
// to a game file's name in the game's folder: the file the open would make there is a game
// file the next run would read, so the capture or the export is refused and nothing is made.
TEST_F(OutputRun, ALinkToAGameFileNameIsFollowedBeforeTheNameRules) {
  if (testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  struct Case {
    const char* label;
    bool lowerCaseGame;  // the game files stored as kvdata.dat, avoids.dat, ...
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string path;
  };
  const std::vector<Case> cases{
      {"to AVOIDS.DAT beside avoids.dat", true, {{"trap", temp / "game/AVOIDS.DAT"}}, "trap"},
      {"to kvdata.dat beside KVDATA.DAT", false, {{"trap", temp / "game/kvdata.dat"}}, "trap"},
      {"relative, through a second link",
       true,
       {{"first", "second"}, {"second", "game/./Travels.Dat"}},
       "first"},
      {"to the game file itself", false, {{"trap", temp / "game/SHIPFILE.DAT"}}, "trap"},
  };
  for (const Case& c : cases) {
    for (const bool asExport : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (asExport ? ", as the export" : ", as the capture"));
      std::filesystem::remove_all(temp.path() / "game");
      writeGame(c.lowerCaseGame ? lowerCaseNames() : std::map<GameFile, std::string>{});
      for (const auto& [link, named] : c.links) {
        std::filesystem::remove(temp.path() / link);
        std::filesystem::create_symlink(named, temp.path() / link);
      }
      const std::string path = temp / c.path;
      const RunOutcome run =
          asExport ? runWith({temp / "out.cap", "--json", path}) : runWith({path});
      EXPECT_EQ(run.err, refusal(kGameFileRefusal, asExport ? kJson : kCapture, path));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, consoleThroughReading(c.lowerCaseGame));
      EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));
      expectGameUnchanged();
    }
  }
}

// A refusal that names and identities decide comes before the capture is opened: an earlier
// capture of that name is left as it was.
TEST_F(OutputRun, ARefusedExportLeavesTheEarlierCaptureAsItWas) {
  writeGame();
  const std::string capture = temp / "keep.cap";
  struct Case {
    const char* label;
    std::string path;
    std::string message;
  };
  std::vector<Case> cases{
      {"a game file", temp / "game/KVDATA.DAT",
       refusal(kGameFileRefusal, kJson, temp / "game/KVDATA.DAT")},
      {"the capture", capture, formatCaptureRefusal(capture)},
      {"the capture by another spelling", temp / "./keep.cap",
       formatCaptureRefusal(temp / "./keep.cap")},
  };
  if (testkit::kLacksSymbolicLinks == nullptr) {
    std::filesystem::create_symlink("keep.cap", temp.path() / "link.json");
    cases.push_back(
        {"a link to the capture", temp / "link.json", formatCaptureRefusal(temp / "link.json")});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    {
      std::ofstream earlier(testkit::pathFromText(capture), std::ios::binary);
      earlier << "the earlier capture";
    }
    const RunOutcome run = runWith({capture, "--json", c.path});
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, consoleThroughReading());
    EXPECT_EQ(fixture::readFileText(testkit::pathFromText(capture)), "the earlier capture");
    expectGameUnchanged();
  }
}

// Two outputs that do not exist yet and would be made as one file: refused before either is.
TEST_F(OutputRun, TwoNewOutputsThatWouldBeOneFileAreRefused) {
  if (testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  writeGame();
  std::filesystem::create_symlink("new.cap", temp.path() / "dangling.json");
  const std::string json = temp / "dangling.json";
  const RunOutcome run = runWith({temp / "new.cap", "--json", json});
  EXPECT_EQ(run.err, formatCaptureRefusal(json));
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "new.cap"));
}

// The export replaces an earlier file only when complete: a link's target is replaced and the
// link stays; the target's permissions stay; nothing is left beside it.
TEST_F(OutputRun, TheExportReplacesALinksTargetAndKeepsItsPermissions) {
  if (testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  writeGame();
  const std::filesystem::path target = temp.path() / "kept" / "real.json";
  std::filesystem::create_directory(temp.path() / "kept");
  std::ofstream(target) << "the earlier export";
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  std::filesystem::create_symlink(target, temp.path() / "link.json");
  const RunOutcome run = runWith({temp / "out.cap", "--json", temp / "link.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(temp.path() / "link.json"));
  EXPECT_EQ(fixture::readFileText(target).substr(0, 1), "{");
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(testkit::entryNames(temp.path() / "kept"), std::set<std::string>{"real.json"});
}

// An export or a map may have any name the capture may have: a name of the system's greatest
// length, or (on POSIX) a path just short of the system's limit. Each is written whole, an
// earlier file of that name is replaced, and nothing is left beside it.
TEST_F(OutputRun, LongNamesAreWrittenAsTheCaptureIs) {
  writeGame();
  struct Case {
    const char* label;
    std::filesystem::path directory;
    std::size_t nameLength;
  };
  std::vector<Case> cases{{"a name of 255 characters", temp.path() / "long", 255}};
#ifndef _WIN32
  // Folders of 200 characters down to a path of 4,000, then names that end the path at 4,090.
  std::filesystem::path deep = temp.path() / "deep";
  while (deep.string().size() < 3800) {
    deep /= std::string(200, 'd');
  }
  cases.push_back({"a path of 4,090 characters", deep, 4090 - deep.string().size() - 1});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::create_directories(c.directory);
    const std::string stem(c.nameLength - 4, 'n');
    const std::filesystem::path json = c.directory / (stem + ".jsn");
    const std::filesystem::path map = c.directory / (stem + ".svg");
    std::ofstream(map) << "the earlier map";
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      const RunOutcome run =
          testkit::runInProcess({"Bob", (c.directory / (stem + ".cap")).string(), "-KV", dir,
                                 "--json", json.string(), "--map", map.string()});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(fixture::readFileText(json).substr(0, 1), "{");
      EXPECT_EQ(fixture::readFileText(map).substr(0, 5), "<?xml");
      EXPECT_EQ(testkit::entryNames(c.directory),
                (std::set<std::string>{stem + ".cap", stem + ".jsn", stem + ".svg"}));
    }
  }
}

// Two outputs whose names a file system that ignores case takes for one file (Windows; on Linux
// a case-folding folder, a FAT or NTFS volume), or on Windows names equal once their trailing
// dots and blanks are trimmed: refused before anything is opened, wherever they lie.
TEST_F(OutputRun, NamesThatFoldToOneAreOneFile) {
  writeGame();
#ifdef _WIN32
  constexpr bool windows = true;
#else
  constexpr bool windows = false;
#endif
  struct Case {
    const char* label;
    std::string capture;
    std::string json;  // empty: none
    std::string map;
    bool refused;
  };
  const std::vector<Case> cases{
      {"capitals", "OUT.CAP", "", "out.cap", true},
      {"beyond ASCII", "a.cap", "café.json", "CAFÉ.json", true},
      // Windows' own comparison has no capital sharp s; Unicode's folding does.
      {"a capital sharp s", "a.cap", "straße.json", "STRAẞE.JSON", !windows},
      {"a trailing dot", "a.cap", "new.json", "new.json.", windows},
      {"a trailing blank", "a.cap", "out.json ", "out.json", windows},
      {"two names", "a.cap", "a.json", "a.svg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> arguments{"Bob", temp / c.capture, "-KV", dir};
    if (!c.json.empty()) {
      arguments.insert(arguments.end(), {"--json", temp / c.json});
    }
    arguments.insert(arguments.end(), {"--map", temp / c.map});
    const RunOutcome run = testkit::runInProcess(arguments);
    if (c.refused) {
      EXPECT_EQ(run.err, formatText(kOtherOutputRefusal, "map file", (temp / c.map).c_str(),
                                    c.json.empty() ? kCapture : kJson));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(testkit::entryNames(temp.path()), std::set<std::string>{"game"});
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
    }
    for (const std::string& name : testkit::entryNames(temp.path())) {
      if (name != "game") {
        std::filesystem::remove(temp.path() / testkit::pathFromText(name));
      }
    }
  }
}

// The null device discards what it is given, so every output may be sent there, and beside a
// file (on POSIX an ordinary file named like it; on Windows NUL with an extension is the device
// to some versions, as to wine, and a file to others).
TEST_F(OutputRun, TheNullDeviceMayTakeEveryOutput) {
  writeGame();
#ifdef _WIN32
  const std::string null = "NUL";
#else
  const std::string null = "/dev/null";
#endif
  const RunOutcome run = runWith({null, "--json", null, "--map", null == "NUL" ? "nul" : null});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const RunOutcome beside = runWith({null, "--json", null, "--map", temp / "nul.svg"});
  EXPECT_EQ(beside.status, 0) << beside.err;
#ifndef _WIN32
  EXPECT_EQ(fixture::readFileText(temp.path() / "nul.svg").substr(0, 5), "<?xml");
#endif
}

// Outputs named from the current folder, run twice: the second run replaces both earlier files
// and leaves nothing beside them (a rename by a call that takes only whole paths must be given
// them whole).
TEST_F(OutputRun, EarlierOutputsNamedFromTheCurrentFolderAreReplaced) {
  writeGame();
  testkit::WorkingDirectory inside(temp.path());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const RunOutcome run = runWith({"out.cap", "--json", "out.json", "--map", "out.svg"});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(fixture::readFileText(temp.path() / "out.json").substr(0, 1), "{");
  EXPECT_EQ(fixture::readFileText(temp.path() / "out.svg").substr(0, 5), "<?xml");
  for (const std::string& name : testkit::entryNames(temp.path())) {
    EXPECT_NE(name.rfind(".out.", 0), 0u) << name << " left beside the outputs";
  }
}

// The capture is the file standard error is sent to ("2> FILE"), and the export fails once the
// capture is complete: the failure follows the capture in that file instead of overwriting its
// first bytes.
TEST_F(OutputRun, AFailureFollowsACaptureThatIsStandardErrorsFile) {
  writeGame();
  const std::string json = temp / "none/x.json";
  const RunOutcome run = runWith({temp / "stderr", "--json", json});
  EXPECT_EQ(run.status, 1);
  const std::string failure =
      refusal(kOpenFailure, kJson, json) + "          : No such file or directory\n";
  ASSERT_GT(run.err.size(), failure.size());
  EXPECT_EQ(run.err.substr(run.err.size() - failure.size()), failure);
  const std::string capture = run.err.substr(0, run.err.size() - failure.size());
  EXPECT_EQ(capture.rfind("Command [TL=", 0), 0u) << capture.substr(0, 80);
  const std::string prompt = " (?=Help)? ";
  ASSERT_GT(capture.size(), prompt.size());
  EXPECT_EQ(capture.substr(capture.size() - prompt.size()), prompt);
}

// An earlier export the user may not write is not replaced either: the run reports that it
// cannot be opened, and the file stays as it was.
TEST_F(OutputRun, AnExportThatMayNotBeWrittenIsNotReplaced) {
#ifndef _WIN32
  if (::geteuid() == 0) {
    GTEST_SKIP() << "the superuser may write any file";
  }
#endif
  writeGame();
  const std::filesystem::path target = temp.path() / "kept.json";
  std::ofstream(target) << "the earlier export";
  std::filesystem::permissions(target,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const RunOutcome run = runWith({temp / "out.cap", "--json", temp / "kept.json"});
  EXPECT_EQ(run.err,
            refusal(kOpenFailure, kJson, temp / "kept.json") + "          : Permission denied\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(fixture::readFileText(target), "the earlier export");
  std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// On Windows a stream of a game file is that game file: refused before anything is opened, so
// no stream is made on it. Elsewhere ":" is part of a name, and the name is an ordinary file.
TEST_F(OutputRun, AStreamOfAGameFileIsThatGameFile) {
  writeGame();
  const bool streams = PathRules::native().namedStreams;
  for (const std::string& name :
       {std::string("game/KVDATA.DAT:x"), std::string("game/KVDATA.DAT::$DATA"),
        std::string("game/avoids.dat:x:$DATA")}) {
    for (const bool asExport : {false, true}) {
      SCOPED_TRACE(name + (asExport ? ", as the export" : ", as the capture"));
      const std::string path = temp / name;
      const RunOutcome run =
          asExport ? testkit::runInProcess({"Bob", temp / "out.cap", "-KV", dir, "--json", path})
                   : testkit::runInProcess({"Bob", path, "-KV", dir});
      if (streams) {
        EXPECT_EQ(run.err, refusal(kGameFileRefusal, asExport ? kJson : kCapture, path));
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.cap"));
        expectGameUnchanged();
      } else {
        EXPECT_EQ(run.status, 0) << run.err;
        std::filesystem::remove(testkit::pathFromText(path));
      }
    }
  }
}

}  // namespace
}  // namespace orrel
