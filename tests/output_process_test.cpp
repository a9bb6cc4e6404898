// The rules every file a run writes follows, with the real program as a child: never a game
// file and never another output of the run, by any name, link or stream (the Windows spellings
// under wine); the export put in place only once complete; and the edges a shell and the system
// draw: started without some of its standard streams, its standard error sent to the capture's
// file, a file-size limit that stops the export. No console line lands in the capture or the
// export, and a failed export leaves the earlier file whole. (The in-memory cases are in
// output_rules_test.cpp.)
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "base/text_format.h"
#include "capture/capture_output.h"
#include "export/export_output.h"
#include "fixture/game_builder.h"
#include "gamedata/records.h"
#include "map/map_output.h"
#include "output/run_outputs.h"
#include "platform/file_system.h"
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

using fixture::GameFile;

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

// A name whose look-up fails for another reason than that nothing is there is no new file: a
// loop of links, a link to itself, a chain of more links than the system follows, a path
// through a file. Each is refused with the system's reason before anything is written, and
// every link stays a link.
TEST_F(OutputRun, ANameThatCannotBeLookedUpIsRefused) {
  if (testkit::kLacksSymbolicLinks != nullptr) {
    GTEST_SKIP() << testkit::kLacksSymbolicLinks;
  }
  writeGame();
  const std::filesystem::path here = temp.path();
  std::filesystem::create_symlink("b.json", here / "a.json");
  std::filesystem::create_symlink("a.json", here / "b.json");
  std::filesystem::create_symlink("self.svg", here / "self.svg");
  std::ofstream(here / "target.json") << "the earlier export";
  std::filesystem::create_symlink("target.json", here / "chain-41.json");
  for (int link = 40; link >= 1; --link) {
    std::filesystem::create_symlink("chain-" + std::to_string(link + 1) + ".json",
                                    here / ("chain-" + std::to_string(link) + ".json"));
  }
  std::ofstream(here / "plain.txt") << "a file";
  const char* loop = "Too many levels of symbolic links";
  struct Case {
    const char* option;  // nullptr: the capture
    const char* kind;
    const char* name;
    const char* reason;
  };
  for (const Case& c :
       {Case{"--json", kJson, "a.json", loop}, Case{"--map", kMapKind.name, "self.svg", loop},
        Case{"--json", kJson, "chain-1.json", loop}, Case{nullptr, kCapture, "a.json", loop},
        Case{"--json", kJson, "plain.txt/x.json", "Not a directory"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = temp / c.name;
    const RunOutcome run =
        c.option != nullptr ? runWith({temp / "out.cap", c.option, path}) : runWith({path});
    EXPECT_EQ(run.err, refusal(kOpenFailure, c.kind, path) + "          : " + c.reason + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, consoleThroughReading());
    EXPECT_FALSE(std::filesystem::exists(here / "out.cap"));
  }
  for (const char* link : {"a.json", "b.json", "self.svg", "chain-1.json", "chain-41.json"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(here / link)) << link;
  }
  EXPECT_EQ(fixture::readFileText(here / "target.json"), "the earlier export");
  for (const std::string& name : testkit::entryNames(here)) {
    EXPECT_NE(name.front(), '.') << name << " was left beside the outputs";
  }
  expectGameUnchanged();
}

#ifndef _WIN32

// A replacement keeps the earlier file's permissions and, where the runner may give it, its
// group (so that a group-shared file stays readable by that group), but never makes the file
// set-user-ID or set-group-ID: the runner owns it now.
TEST_F(OutputRun, AReplacementKeepsTheGroupAndPermissionsButNoSetIdBits) {
  writeGame();
  // A group the runner may give a file: any for the superuser, else one of its other groups.
  std::optional<gid_t> group;
  if (::geteuid() == 0) {
    group = 2000;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (const gid_t candidate : groups) {
      if (candidate != ::getegid()) {
        group = candidate;
      }
    }
  }
  struct Case {
    const char* name;
    mode_t earlier;
    mode_t after;
  };
  for (const Case& c : {Case{"shared.json", 0660, 0660}, Case{"setid.json", 06755, 0755},
                        Case{"sticky.json", 01644, 0644}}) {
    SCOPED_TRACE(c.name);
    const std::string path = temp / c.name;
    std::ofstream(path) << "the earlier export";
    if (group) {
      ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), *group), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), c.earlier), 0);
    const RunOutcome run = runWith({temp / "out.cap", "--json", path});
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat replaced {};
    ASSERT_EQ(::stat(path.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, c.after);
    if (group) {
      EXPECT_EQ(replaced.st_gid, *group);
    }
    EXPECT_EQ(fixture::readFileText(path).substr(0, 1), "{");
  }
}

#endif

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
      {"capitals", "OUT.SVG", "", "out.svg", true},
      {"beyond ASCII", "a.cap", "café.svg", "CAFÉ.svg", true},
      // Windows' own comparison has no capital sharp s; Unicode's folding does.
      {"a capital sharp s", "a.cap", "straße.svg", "STRAẞE.SVG", !windows},
      {"a trailing dot", "a.cap", "new.svg.", "new.svg", windows},
      {"a trailing blank", "a.cap", "out.svg ", "out.svg", windows},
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

// The null device discards what it is given, so several outputs may be sent there (the map's
// name must end in its format's extension: on POSIX a file named like the device is an ordinary
// file; on Windows NUL with an extension is the device to some versions, as to wine, and a file
// to others).
TEST_F(OutputRun, TheNullDeviceMayTakeEveryOutput) {
  writeGame();
#ifdef _WIN32
  const std::string null = "NUL";
  const std::string map = "nul.svg";
#else
  const std::string null = "/dev/null";
  const std::string map = temp / "nul.svg";
#endif
  const RunOutcome run = runWith({null, "--json", null, "--map", map});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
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
  EXPECT_EQ(child.err, "** ERROR ** Unable to write to the JSON file \"" + json +
                           "\".\r\n          : File too large\n");
  EXPECT_NE(child.out.find(referenceCapture + "Writing " + json + "\r\n"), std::string::npos);
  EXPECT_EQ(fixture::readFileText(json), "the earlier export\n");
  EXPECT_EQ(testkit::entryNames(temp.path()), (std::set<std::string>{"game", "x.json"}));

  // The map the same: the system's reason follows the message.
  const std::string map = temp / "x.svg";
  std::ofstream(map) << "the earlier map\n";
  setup.arguments = {"Bob", "/dev/stdout", "-KV", dir, "--map", map};
  const ChildOutcome mapChild = run(setup);
  EXPECT_EQ(mapChild.status, 1);
  EXPECT_EQ(mapChild.err, "** ERROR ** Unable to write to the map file \"" + map +
                              "\".\r\n          : File too large\n");
  EXPECT_EQ(fixture::readFileText(map), "the earlier map\n");
}

// The same for the map page, which is written whole after the capture.
TEST_F(OutputProcess, AFailedMapPageLeavesTheEarlierPageWhole) {
  const std::string page = temp / "x.html";
  std::ofstream(page) << "the earlier page\n";
  ChildSetup setup{{"Bob", "/dev/stdout", "-KV", dir, "--map", page}};
  setup.fileSize = 1000;
  const ChildOutcome child = run(setup);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.err, "** ERROR ** Unable to write to the map file \"" + page +
                           "\".\r\n          : File too large\n");
  EXPECT_NE(child.out.find(referenceCapture + "Writing " + page + "\r\n"), std::string::npos);
  EXPECT_EQ(fixture::readFileText(page), "the earlier page\n");
  EXPECT_EQ(testkit::entryNames(temp.path()), (std::set<std::string>{"game", "x.html"}));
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
  // Every signal whose default action ends a process and that a caller may send (Ctrl+C, kill,
  // a closed terminal, Ctrl+\\, timers, a CPU limit, a power failure, a real-time signal).
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
                           SIGPROF, SIGXCPU, SIGPWR, SIGRTMIN, SIGRTMAX}) {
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

// A signal the caller has set to be ignored (nohup, a background job) stays ignored: the run
// goes on to its end and writes every output.
TEST_F(OutputProcess, AnIgnoredSignalStaysIgnored) {
  if (*ORREL_CREATE_WATCH == '\0') {
    GTEST_SKIP() << "the create watch is preloaded only into a program linked as usual, with no "
                    "sanitizer or emulator";
  }
  for (const int signal : {SIGHUP, SIGUSR1}) {
    SCOPED_TRACE(::strsignal(signal));
    const std::string json = temp / "x.json";
    ChildSetup setup{{"Bob", temp / "c.cap", "-KV", dir, "--json", json}};
    setup.environment = {{"LD_PRELOAD", ORREL_CREATE_WATCH},
                         {"ORREL_SIGNAL_AT_CREATE", "1"},
                         {"ORREL_SIGNAL", std::to_string(signal)}};
    setup.ignoredSignals = {signal};
    const ChildOutcome child = run(setup);
    ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
    EXPECT_EQ(child.status, 0) << child.err;
    EXPECT_EQ(fixture::readFileText(json), referenceExport);
  }
}

// The replacement reaches the disk before it is renamed over the earlier file, and the folder
// after the rename: a power failure then leaves the earlier file or the new one, whole.
TEST_F(OutputProcess, AReplacementIsFlushedBeforeItsRenameAndTheFolderAfter) {
  if (*ORREL_CREATE_WATCH == '\0') {
    GTEST_SKIP() << "the create watch is preloaded only into a program linked as usual, with no "
                    "sanitizer or emulator";
  }
  const std::string log = temp / "sync.log";
  ChildSetup setup{
      {"Bob", temp / "c.cap", "-KV", dir, "--json", temp / "x.json", "--map", temp / "x.svg"}};
  setup.environment = {{"LD_PRELOAD", ORREL_CREATE_WATCH}, {"ORREL_SYNC_LOG", log}};
  std::ofstream(temp / "x.json") << "the earlier export\n";
  const ChildOutcome child = run(setup);
  ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
  ASSERT_EQ(child.status, 0) << child.err;
  std::ifstream logged(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(logged, line);) {
    lines.push_back(line);
  }
  const std::string folder = temp.path().filename().string();
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t output = 0; output < 2; ++output) {
    const std::string target = output == 0 ? "x.json" : "x.svg";
    SCOPED_TRACE(target);
    const std::vector<std::string> steps(
        lines.begin() + static_cast<std::ptrdiff_t>(3 * output),
        lines.begin() + static_cast<std::ptrdiff_t>(3 * output + 3));
    const std::string replacement = steps[0].substr(std::string("fsync ").size());
    EXPECT_EQ(replacement.rfind(".orrel-", 0), 0u) << steps[0];
    EXPECT_EQ(steps[1], "rename " + replacement + " " + target);
    EXPECT_EQ(steps[2], "fsync " + folder);
  }
}

// A folder that does not let the runner make the replacement in it, or rename it over the
// earlier file (a sticky folder and another user's file), is found out before anything is
// written, and the message names the folder, not the file.
TEST_F(OutputProcess, AFolderThatRefusesTheReplacementIsNamed) {
  const bool superuser = ::geteuid() == 0;
  std::filesystem::create_directory(temp.path() / "out");
  std::filesystem::permissions(temp.path() / "out", std::filesystem::perms::all);
  struct Case {
    const char* folder;
    std::filesystem::perms folderPermissions;
    const char* reason;
  };
  std::vector<Case> cases{
      {"nb/d",
       std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
           std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
       "Permission denied"}};
  // Another user's file in a sticky folder of a third user's needs the superuser to set up.
  if (superuser) {
    cases.push_back({"st", std::filesystem::perms::all | std::filesystem::perms::sticky_bit,
                     "Operation not permitted"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = temp.path() / c.folder;
    std::filesystem::create_directories(folder);
    const std::string page = temp / (std::string(c.folder) + "/map.html");
    std::ofstream(page) << "the earlier page\n";
    std::filesystem::permissions(
        page, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_write);
    if (superuser && std::string(c.folder) == "st") {
      ASSERT_EQ(::chown(page.c_str(), 65533, 65533), 0);
    }
    std::filesystem::permissions(folder, c.folderPermissions);
    ChildSetup setup{{"Bob", temp / "out/c.cap", "-KV", dir, "--map", page}};
    if (superuser) {
      setup.user = {65534, 65534};
    }
    const ChildOutcome child = run(setup);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_TRUE(child.exited) << "ended by signal " << child.status;
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.err,
              formatText(kFolderRefusal, folder.string().c_str(), kMapKind.name, page.c_str()) +
                  "          : " + c.reason + "\n");
    EXPECT_EQ(child.out.find("Writing " + page), std::string::npos) << child.out;
    EXPECT_EQ(fixture::readFileText(page), "the earlier page\n");
    EXPECT_EQ(testkit::entryNames(folder), std::set<std::string>{"map.html"});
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
