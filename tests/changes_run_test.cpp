// What changed since an earlier export, as whole runs over the hand-worked universe: Bob's
// export written by one run, the game edited, and --changes asked of the next, alone and beside
// a run that replaces that very export. Every refusal as a run reports it, with nothing written.
//
// Bob (player 5, corporation 3) at the tests' clock (game day 13153, minute 907): fighters in
// 1 (1500 personal defensive), 2 (250 corporate toll, 12,345 in tolls), 3 (40 personal toll),
// 4 (23 personal offensive), 5 (9 personal, no mode), 10 and 11 (2 and 3 in toll mode, 0.5 each
// in tolls), 1827 in all, the tolls 12,346; mines in 1 (250 personal), 2 (-267 corporate) and
// 1000 (17 corporate), 0 in all. He has travelled 1 (warps 2, 3), 2, 3 (1, 2, 4, 5, 6, 7),
// 4 (3), 5, 6, 7, 8 (1), 13, 14, 16 and 1000 (999, 1), and avoids 1 and 1000; 999 is the
// frontier. The ports reported: 1 (BSS 1500 2000 999, updated this minute), 2 (SBS, a day
// old), 3 (SBB) and 16 (BBB); 1 and 3 are the one trade pair.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "hand_worked_universe.h"
#include "platform/console.h"
#include "report/earlier_export.h"
#include "run/command_line.h"
#include "sample_game.h"
#include "support/export_schema.h"

namespace orrel {
namespace {

using namespace hand_worked;
using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;

constexpr std::int64_t kHour = 3600;

std::string lines(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& line : texts) {
    text += line + kPipeLineEnd;
  }
  return text;
}

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(testkit::pathFromText(path), std::ios::binary | std::ios::trunc);
  out << text;
}

// Takes a sector off a trader's bitmap in AVOIDS.DAT or TRAVELS.DAT.
void clearSector(GameBuilder& game, GameFile file, int trader, int sector) {
  const std::size_t at = static_cast<std::size_t>(sector - 1) / 8;
  const std::uint8_t old =
      game.contents(file)[static_cast<std::size_t>(trader) * kSectorBitmapSize + at];
  game.byte(file, trader, at, static_cast<std::uint8_t>(old & ~(1u << ((sector - 1) % 8))));
}

class ChangesRun : public HandWorkedRun {
 protected:
  std::string earlierPath() const { return temp / "earlier.json"; }
  // Bob's export of the game at the clock, in earlier.json; the capture is not kept.
  void exportEarlier(GameBuilder game = handWorkedUniverse(),
                     std::int64_t clock = testkit::kDefaultClock) {
    const RunOutcome outcome =
        run("Bob", std::move(game), clock, "UTC0", {kJsonOption, earlierPath(), kQuietOption});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::filesystem::remove(capturePath());
  }
  // The question alone, over the game written afresh.
  RunOutcome ask(GameBuilder game, std::int64_t clock = testkit::kDefaultClock, bool quiet = true,
                 const std::string& trader = "Bob") {
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    std::vector<std::string> arguments{trader, "-KV", temp / "game", kChangesOption, earlierPath()};
    if (quiet) {
      arguments.emplace_back(kQuietOption);
    }
    return testkit::runInProcess(arguments, clock);
  }
  // The daily command: the capture and the export that replaces the earlier one, and the
  // changes since it.
  RunOutcome daily(GameBuilder game, std::int64_t clock = testkit::kDefaultClock,
                   bool quiet = false) {
    std::vector<std::string> arguments{kJsonOption, earlierPath(), kChangesOption, earlierPath()};
    if (quiet) {
      arguments.emplace_back(kQuietOption);
    }
    return run("Bob", std::move(game), clock, "UTC0", arguments);
  }
  // The lines before the answer: the banner and the reading, the earlier export's among them.
  std::string progress(bool earlierRead = true) const {
    return std::string(testkit::kBanner) + "Searching for user \"Bob\" ...\r\n" +
           fixture::readingLines(temp / "game/", 6) + "Player #5, corp #3\r\n" +
           (earlierRead ? "Reading " + earlierPath() + "\r\n" : "");
  }
};

TEST_F(ChangesRun, EachKindOfChangeWorkedOutByHand) {
  const struct {
    const char* what;
    void (*edit)(GameBuilder&);
    std::vector<std::string> lines;
  } cases[] = {
      {"fighters lost, deployed and destroyed",
       [](GameBuilder& g) {
         g.sectorWord(1, SectorRecord::fighters, 1000)
             .sectorWord(9, SectorRecord::fighters, 60)
             .sectorWord(4, SectorRecord::fighters, 0);
       },
       {"fighters 1 changed 1500 personal defensive -> 1000 personal defensive (-500)",
        "fighters 4 gone 23 personal offensive (-23)", "fighters 9 new 60 personal defensive (+60)",
        "fighters total 1827 -> 1364 (-463)"}},
      // Sector 1 holds 777 in tolls, looked at only once its fighters charge tolls.
      {"fighters set to charge tolls",
       [](GameBuilder& g) { g.sectorWord(1, SectorRecord::fighterMode, FighterMode::toll); },
       {"fighters 1 changed 1500 personal defensive -> 1500 personal toll (+0)",
        "fighters total 1827 -> 1827 (+0)", "tolls 1 collected 0 -> 777 (+777)",
        "tolls total 12346 -> 13123 (+777)"}},
      {"mines laid and swept",
       [](GameBuilder& g) {
         g.sectorWord(1, SectorRecord::mines, 300).sectorWord(1000, SectorRecord::mines, 0);
       },
       {"mines 1 changed 250 personal -> 300 personal (+50)", "mines 1000 gone 17 corporate (-17)",
        "mines total 0 -> 33 (+33)"}},
      // The total adds the tolls as they are and is rounded once: 20,000 and 0.5 give 20,000.
      {"tolls collected, and a half taken in",
       [](GameBuilder& g) {
         g.sectorReal(2, SectorRecord::tollCredits, fixture::encodeReal6(20000))
             .sectorReal(10, SectorRecord::tollCredits, fixture::encodeReal6(0));
       },
       {"tolls 2 collected 12345 -> 20000 (+7655)", "tolls total 12346 -> 20000 (+7654)"}},
      {"a port traded",
       [](GameBuilder& g) { g.portWord(1, wordAt(PortRecord::stock, 0), 1200); },
       {"port 1 traded BSS 1500 2000 999 -> 1200 2000 999"}},
      {"a port guarded by another trader's fighters",
       [](GameBuilder& g) { g.sectorWord(16, SectorRecord::fighterOwner, 6); },
       {"port 16 gone BBB 3000 6 2996"}},
      // Sector 15 names port 6 (100 of each product stored at minute 0 of today, full at 1000):
      // 907 minutes give 32, 31 and 31 more. Its warps lead to 14 and 16, which list no warps.
      {"a sector travelled, and its port",
       [](GameBuilder& g) { g.travel(5, 15); },
       {"port 15 new SSS 132 131 131", "travelled 15 new", "warp 15 to 14 new one way",
        "warp 15 to 16 new one way"}},
      {"the frontier travelled",
       [](GameBuilder& g) { g.travel(5, 999); },
       {"travelled 999 new", "warp 1000 to 999 changed return unknown -> one way",
        "frontier total 1 -> 0 (-1)"}},
      {"a warp back lost, and the trade pair with it",
       [](GameBuilder& g) {
         g.warps(3, {2, 4, 5, 6, 7, 0});
       },
       {"warp 1 to 3 changed both ways -> one way", "warp 3 to 1 gone", "pair 1 and 3 gone"}},
      {"avoids set and cleared",
       [](GameBuilder& g) {
         g.avoid(5, 5);
         clearSector(g, GameFile::avoids, 5, 1000);
       },
       {"avoided 5 added", "avoided 1000 removed"}},
  };
  exportEarlier();
  for (const auto& c : cases) {
    GameBuilder game = handWorkedUniverse();
    c.edit(game);
    const RunOutcome outcome = ask(game);
    EXPECT_EQ(outcome.status, 0) << c.what << outcome.err;
    EXPECT_EQ(outcome.err, "") << c.what;
    EXPECT_EQ(outcome.out, lines(c.lines)) << c.what;
  }
  EXPECT_EQ(testkit::entryNames(temp.path()), (std::set<std::string>{"earlier.json", "game"}));
}

// An hour later the ports' stocks have grown and the exports differ, but nothing was done: one
// line says so, with the earlier export's time stamp; the question prints after the reading.
TEST_F(ChangesRun, AnHourOfRegenerationAloneIsNoChange) {
  exportEarlier();
  const std::string earlier = fileText(earlierPath());
  const RunOutcome later = ask(handWorkedUniverse(), testkit::kDefaultClock + kHour, false);
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(later.out, progress() + lines({"nothing changed since 03:07:09 PM Tue Jan 05, 2036"}));
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  EXPECT_EQ(fileText(earlierPath()), earlier);

  exportEarlier(handWorkedUniverse(), testkit::kDefaultClock + kHour);
  const nlohmann::json then = nlohmann::json::parse(earlier);
  const nlohmann::json now = nlohmann::json::parse(fileText(earlierPath()));
  EXPECT_NE(then["ports"][1]["products"][0]["stock"], now["ports"][1]["products"][0]["stock"]);
  EXPECT_EQ(then["ports"][1]["products"][0]["storedStock"],
            now["ports"][1]["products"][0]["storedStock"]);
}

// Beside a run the changes follow "Done."; the capture is the capture of a run without the
// option, and the export the run writes replaces the earlier one it compared with.
TEST_F(ChangesRun, TheDailyCommandPrintsTheChangesAfterDone) {
  exportEarlier();
  const RunOutcome same = daily(handWorkedUniverse());
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, progress() + "Writing " + capturePath() + "\r\nWriting " + earlierPath() +
                          "\r\nDone.\r\n" +
                          lines({"nothing changed since 03:07:09 PM Tue Jan 05, 2036"}));
  EXPECT_EQ(capture(), bobsCapture());

  GameBuilder game = handWorkedUniverse();
  game.sectorWord(4, SectorRecord::fighters, 0);
  const RunOutcome quiet = daily(game, testkit::kDefaultClock + kHour, true);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, lines({"fighters 4 gone 23 personal offensive (-23)",
                              "fighters total 1827 -> 1804 (-23)"}));
  // The export now is the later one, and the next day compares with it.
  const nlohmann::json replaced = nlohmann::json::parse(fileText(earlierPath()));
  EXPECT_EQ(replaced["run"]["clockSeconds"], testkit::kDefaultClock + kHour);
  EXPECT_EQ(daily(game, testkit::kDefaultClock + 2 * kHour, true).out,
            lines({"nothing changed since 04:07:09 PM Tue Jan 05, 2036"}));
  EXPECT_EQ(testkit::entryNames(temp.path()),
            (std::set<std::string>{"bob.cap", "earlier.json", "game"}));
}

// Every refusal: the message names the file and what is wrong, status 1, and nothing is
// written, alone or beside a run (no capture, the earlier file as it was).
TEST_F(ChangesRun, EachRefusalNamesTheFileAndWritesNothing) {
  exportEarlier();
  const std::string bobs = fileText(earlierPath());
  const std::string file = earlierPath();
  const std::string head = "** ERROR ** The earlier export \"" + file + "\" ";
  const struct {
    const char* what;
    std::string earlier;  // the earlier file's bytes
    GameBuilder game;
    const char* trader;
    std::string err;
  } cases[] = {
      {"not JSON", "{\n  \"formatVersion\": 1,\n  oops\n}", handWorkedUniverse(), "Bob",
       head + "is not JSON (line 3, column 3).\r\n"},
      {"not an export", "{\"formatVersion\": 1, \"run\": {}}", handWorkedUniverse(), "Bob",
       head + "is not an ORREL export: \"run.timestamp\" is missing.\r\n"},
      {"another trader", bobs, handWorkedUniverse(), "Solo",
       head + "is of another trader: \"Bob\", player #5, not \"Solo\", player #9.\r\n"},
      {"another game", bobs, handWorkedUniverse(kToday - 8), "Bob",
       head + "is of another game: it began on game day 13146, this game on day 13145.\r\n"},
      {"larger than an export", std::string(kEarlierExportMaxBytes + 1, ' '), handWorkedUniverse(),
       "Bob", head + "is larger than any export can be (over 8,388,608 bytes).\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(file, c.earlier);
    const RunOutcome alone = ask(c.game, testkit::kDefaultClock, true, c.trader);
    EXPECT_EQ(alone.status, kExitFailure);
    EXPECT_EQ(alone.out, "");
    EXPECT_EQ(alone.err, c.err);
    const RunOutcome beside = testkit::runInProcess(
        {c.trader, capturePath(), "-KV", temp / "game", kJsonOption, file, kChangesOption, file});
    EXPECT_EQ(beside.status, kExitFailure);
    EXPECT_EQ(beside.err, c.err);
    EXPECT_EQ(beside.out.find("Writing"), std::string::npos);
    EXPECT_EQ(fileText(file), c.earlier);
    EXPECT_EQ(testkit::entryNames(temp.path()), (std::set<std::string>{"earlier.json", "game"}));
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }

  // A file that is not there: the system's reason, and what to do on the first day.
  std::filesystem::remove(file);
  const RunOutcome missing = ask(handWorkedUniverse(), testkit::kDefaultClock, false);
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_EQ(missing.out, progress(false));
  EXPECT_EQ(missing.err, "** ERROR ** Unable to open the earlier export \"" + file +
                             "\".\r\n          : No such file or directory\n");
  EXPECT_EQ(missing.hint, std::string(kHintPrefix) +
                              "--changes compares with an export an earlier run wrote; write "
                              "the first with --json FILE.\r\n");
  EXPECT_EQ(testkit::entryNames(temp.path()), std::set<std::string>{"game"});
}

// The daily command on the sample game, run on two days with an edit between: the changes
// listed, each day's export valid under the schema, and nothing else left in the directory.
TEST(ChangesDaily, TheOneLinerTwiceOnTheSample) {
  if (testkit::kLacksSchemaValidator != nullptr) {
    GTEST_SKIP() << testkit::kLacksSchemaValidator;
  }
  testkit::TempDirectory temp;
  GameBuilder game = sample::buildSampleGame(kToday, 600);
  game.writeTo(temp.path() / "sample");
  std::filesystem::create_directories(temp.path() / "day");
  const std::string daily = temp / "day/daily.json";
  const auto oneLiner = [&](std::int64_t clock) {
    return testkit::runInProcess(
        {sample::kSampleTrader, temp / "day/today.cap", "-KV", temp / "sample", kJsonOption, daily,
         kChangesOption, daily, kQuietOption},
        clock);
  };
  // The first day has no export to compare with: it is made with --json alone.
  ASSERT_EQ(testkit::runInProcess({sample::kSampleTrader, temp / "day/today.cap", "-KV",
                                   temp / "sample", kJsonOption, daily, kQuietOption})
                .status,
            0);
  const RunOutcome second = oneLiner(testkit::kDefaultClock + 24 * kHour);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, lines({"nothing changed since 03:07:09 PM Tue Jan 05, 2036"}));
  std::filesystem::copy_file(daily, temp / "second.json");

  game.sectorWord(97, SectorRecord::fighters, 0);
  game.writeTo(temp.path() / "sample");
  const RunOutcome third = oneLiner(testkit::kDefaultClock + 48 * kHour);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(third.out, lines({"fighters 97 gone 75 personal toll (-75)",
                              "fighters total 9088 -> 9013 (-75)"}));
  EXPECT_EQ(testkit::entryNames(temp.path() / "day"),
            (std::set<std::string>{"daily.json", "today.cap"}));
  EXPECT_TRUE(testkit::exportSchemaAccepts({temp / "second.json", daily}));
}

// An export made before the ports' stored state was written: compared on what it holds.
TEST_F(ChangesRun, AnOlderExportIsComparedOnWhatItHolds) {
  exportEarlier();
  nlohmann::json older = nlohmann::json::parse(fileText(earlierPath()));
  for (nlohmann::json& port : older["ports"]) {
    port.erase("lastUpdate");
    for (nlohmann::json& product : port["products"]) {
      product.erase("storedStock");
      product.erase("capacityTens");
    }
  }
  const std::string text = older.dump(2);
  writeText(earlierPath(), text);
  GameBuilder game = handWorkedUniverse();
  game.portWord(1, wordAt(PortRecord::stock, 0), 1200)
      .sectorWord(3, SectorRecord::mines, 5)
      .sectorWord(3, SectorRecord::mineOwner, 5);
  EXPECT_EQ(ask(game).out,
            lines({"not compared: ports traded (the earlier export holds no stored stocks)",
                   "mines 3 new 5 personal (+5)", "mines total 0 -> 5 (+5)"}));
}

}  // namespace
}  // namespace orrel
