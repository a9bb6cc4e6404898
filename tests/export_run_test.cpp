// The typed export of the hand-worked universe: the same facts as its capture, value by value,
// and the capture itself not changed by a byte.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>

#include "hand_worked_universe.h"
#include "sample_game.h"
#include "support/export_schema.h"

namespace orrel {
namespace {

using namespace hand_worked;
using fixture::encodeReal6;
using fixture::GameBuilder;
using fixture::GameFile;
using testkit::RunOutcome;
using testkit::TempDirectory;

using Json = nlohmann::json;

// Bob's export, worked out from the hand-worked capture above.
const char* const kBobsExport = R"({
  "formatVersion": 1,
  "run": {"clockSeconds": 1704467229, "dayNumber": 13153, "minuteOfDay": 907,
          "timestamp": "03:07:09 PM Tue Jan 05, 2036",
          "localTime": "2024-01-05T15:07:09+00:00", "timeZone": "UTC0"},
  "trader": {"typedName": "bOB", "storedName": "Bob", "playerNumber": 5, "corpNumber": 3},
  "settings": {"turnsPerDay": 100, "initialFighters": 20, "initialCredits": 1000,
               "initialHolds": 15, "inactiveDays": 10, "maximumPlayers": 150,
               "maximumSectors": 1000, "maximumPorts": 400, "maximumPlanets": 150,
               "planetsPerSector": 2, "tradersPerCorp": 4, "shipsPerFedSector": 3,
               "stardockSector": 77, "photonWaveSeconds": 0, "localDisplayOn": false,
               "daysRunning": 7},
  "universe": {"ports": 11, "netWorth": 11200, "planets": 3, "citadelPercent": 66,
               "traders": 5, "goodTraderPercent": 80, "aliens": 7, "goodAlienPercent": 28,
               "fighters": 2763, "mines": 112, "corporations": 5},
  "fighterScan": {
    "sectors": [
      {"sector": 1, "count": 1500, "owner": "personal", "mode": "defensive"},
      {"sector": 2, "count": 250, "owner": "corporate", "mode": "toll", "tolls": 12345},
      {"sector": 3, "count": 40, "owner": "personal", "mode": "toll"},
      {"sector": 4, "count": 23, "owner": "personal", "mode": "offensive"},
      {"sector": 5, "count": 9, "owner": "personal"},
      {"sector": 10, "count": 2, "owner": "personal", "mode": "toll", "tolls": 0},
      {"sector": 11, "count": 3, "owner": "corporate", "mode": "toll", "tolls": 0}
    ],
    "totalFighters": 1827, "totalTolls": 12346},
  "mineScan": {
    "sectors": [
      {"sector": 1, "count": 250, "owner": "personal"},
      {"sector": 2, "count": -267, "owner": "corporate"},
      {"sector": 1000, "count": 17, "owner": "corporate"}
    ],
    "totalMines": 0},
  "avoidedSectors": [1, 1000],
  "travelledSectors": [
    {"sector": 1, "warps": [2, 3], "warpStates": ["oneWay", "bothWays"], "port": 1},
    {"sector": 2, "warps": [], "warpStates": [], "port": 2},
    {"sector": 3, "warps": [1, 2, 4, 5, 6, 7],
     "warpStates": ["bothWays", "oneWay", "bothWays", "oneWay", "oneWay", "oneWay"], "port": 7},
    {"sector": 4, "warps": [3], "warpStates": ["bothWays"]},
    {"sector": 5, "warps": [], "warpStates": []},
    {"sector": 6, "warps": [], "warpStates": [], "port": 3},
    {"sector": 7, "warps": [], "warpStates": [], "port": 4},
    {"sector": 8, "warps": [1], "warpStates": ["oneWay"], "port": 10},
    {"sector": 13, "warps": [], "warpStates": [], "port": 5},
    {"sector": 14, "warps": [], "warpStates": []},
    {"sector": 16, "warps": [], "warpStates": [], "port": 9},
    {"sector": 1000, "warps": [999, 1], "warpStates": ["returnUnknown", "oneWay"]}
  ],
  "ports": [
    {"sector": 1, "port": 1, "products": [
      {"stock": 1500, "percentFull": 50, "trade": "buying", "storedStock": 1500, "capacityTens": 300},
      {"stock": 2000, "percentFull": 80, "trade": "selling", "storedStock": 2000, "capacityTens": 250},
      {"stock": 999, "percentFull": 99, "trade": "selling", "storedStock": 999, "capacityTens": 100}],
     "lastUpdate": {"dayNumber": 13153, "minuteOfDay": 907}},
    {"sector": 2, "port": 2, "products": [
      {"stock": 1000, "percentFull": 5, "trade": "selling", "storedStock": 0, "capacityTens": 2000},
      {"stock": 1000, "percentFull": 5, "trade": "buying", "storedStock": 0, "capacityTens": 2000},
      {"stock": 1000, "percentFull": 5, "trade": "selling", "storedStock": 0, "capacityTens": 2000}],
     "lastUpdate": {"dayNumber": 13152, "minuteOfDay": 907}},
    {"sector": 3, "port": 7, "products": [
      {"stock": 50, "percentFull": 0, "trade": "selling", "storedStock": 50, "capacityTens": 0},
      {"stock": -5, "percentFull": 0, "trade": "buying", "storedStock": -5, "capacityTens": 100},
      {"stock": 32767, "percentFull": -10, "trade": "buying", "storedStock": 32767, "capacityTens": 1}],
     "lastUpdate": {"dayNumber": 13154, "minuteOfDay": 0}},
    {"sector": 16, "port": 9, "products": [
      {"stock": 3000, "percentFull": 100, "trade": "buying", "storedStock": 3100, "capacityTens": 300},
      {"stock": 6, "percentFull": 0, "trade": "buying", "storedStock": 0, "capacityTens": 300},
      {"stock": 2996, "percentFull": 99, "trade": "buying", "storedStock": 2990, "capacityTens": 300}],
     "lastUpdate": {"dayNumber": 13153, "minuteOfDay": 847}}
  ],
  "tradePairs": [
    {"sectors": [1, 3], "firstSells": [1, 2], "secondSells": [0], "volume": 1049, "rank": 1}
  ],
  "exploration": {"travelled": 12, "knownOnlyAsWarpEnd": 1, "frontier": [999]}
})";

// Adds the JSON export to the hand-worked run. The base supplies the temporary directory, the
// capture and the `before` snapshot; these helpers fix one export path, so what runWithJson() asks
// for is what jsonText() and document() read back afterwards.
class ExportRun : public HandWorkedRun {
 protected:
  std::string jsonPath() const { return temp / "bob.json"; }
  // The game is taken by value and moved on to run(), so a caller's builder can be altered first
  // and stays usable. Clock and zone default to the values the expected export was worked out for.
  RunOutcome runWithJson(const std::string& trader, GameBuilder game = handWorkedUniverse(),
                         std::int64_t clock = testkit::kDefaultClock,
                         const std::string& zone = "UTC0") {
    return run(trader, std::move(game), clock, zone, {"--json", jsonPath()});
  }
  // Hands back the file's bytes unaltered, so tests can check indentation, key order and the final
  // newline, which are lost once the text is parsed.
  std::string jsonText() const {
    const std::vector<std::uint8_t> bytes = fixture::readFileBytes(jsonPath());
    return {bytes.begin(), bytes.end()};
  }
  // Reads and parses the file again on every call, so it must follow a run that wrote it. Text
  // that is not JSON throws, which fails the test.
  Json document() const { return Json::parse(jsonText()); }
  // The console of a complete run with an export: the capture's lines, then the export's.
  std::string console(const std::string& trader, const std::string& exportName) const {
    const std::string dir = temp / "game/";
    // The trader appears as typed, not as stored. The player and corporation numbers are fixed, so
    // this fits runs as Bob in the hand-worked universe and no other trader. The capture is
    // announced before the export, and an empty exportName leaves the second "Writing" line out.
    return std::string(testkit::kBanner) + "Searching for user \"" + trader + "\" ...\r\n" +
           fixture::readingLines(dir, 6) + "Player #5, corp #3\r\nWriting " + capturePath() +
           "\r\n" + (exportName.empty() ? "" : "Writing " + exportName + "\r\n") + "Done.\r\n";
  }
};

TEST_F(ExportRun, HoldsTheHandWorkedFiguresAndLeavesTheCaptureAsItWas) {
  const RunOutcome outcome = runWithJson("bOB");
  // A failed run ends the test here, before anything tries to read files that may not have been
  // written.
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, console("bOB", jsonPath()));
  EXPECT_EQ(capture(), bobsCapture());
  const Json expected = Json::parse(kBobsExport);
  const Json actual = document();
  // Numbers compare by value, so 12345 and 12345.0 would be equal. On a mismatch the diff is a
  // patch from expected to actual: the values it prints are the ones the run produced. The
  // expected totals follow from their rows: 1500 + 250 + 40 + 23 + 9 + 2 + 3 is 1827 fighters, and
  // 250 - 267 + 17 is 0 mines.
  EXPECT_TRUE(actual == expected) << Json::diff(expected, actual).dump(1);
  // The run may read the game directory but must leave its contents equal to the snapshot.
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  // Keys keep the order of the screens, and the text is indented for reading.
  const std::string text = jsonText();
  // Json sorts its keys when parsing, so the comparison above cannot see their order; the raw text
  // has to be searched instead. Calling rfind with position 0 tests for a prefix without scanning
  // the rest.
  EXPECT_EQ(text.rfind("{\n  \"formatVersion\": 1,\n  \"run\": {\n", 0), 0u) << text;
  EXPECT_LT(text.find("\"fighterScan\""), text.find("\"mineScan\""));
  // back() needs text that is not empty. document() has already parsed this file, and empty text
  // would have thrown there.
  EXPECT_EQ(text.back(), '\n');
}

// Calls run() directly, since runWithJson() always passes the option. The console must then lack
// the export's "Writing" line, and the capture must equal the one made with an export.
TEST_F(ExportRun, WithoutTheOptionNothingChanges) {
  const RunOutcome outcome = run("bOB");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, console("bOB", ""));
  EXPECT_EQ(capture(), bobsCapture());
  EXPECT_FALSE(std::filesystem::exists(jsonPath()));
}

// What is known depends on the trader's own travels. Sector 8 warps to 1, which Bob has visited
// and found to lead only to 2 and 3, so his export says "oneWay"; Solo has never been in sector 1,
// so the same warp is "returnUnknown".
TEST_F(ExportRun, ATraderWithoutACorporationSeesOnlyHisOwn) {
  ASSERT_EQ(runWithJson("SOLO").status, 0);
  const Json doc = document();
  EXPECT_EQ(doc["trader"], Json::parse(R"({"typedName": "SOLO", "storedName": "Solo",
                                            "playerNumber": 9, "corpNumber": 0})"));
  EXPECT_EQ(doc["fighterScan"], Json::parse(R"({"sectors": [{"sector": 17, "count": 44,
      "owner": "personal", "mode": "defensive"}], "totalFighters": 44, "totalTolls": 0})"));
  // A scan that finds nothing keeps its section, with an empty array and a zero total, so readers
  // need not test for a missing key.
  EXPECT_EQ(doc["mineScan"], Json::parse(R"({"sectors": [], "totalMines": 0})"));
  EXPECT_EQ(doc["avoidedSectors"], Json::array());
  // Sector 8's port is guarded by owner -10, nobody's corporation for Solo.
  EXPECT_EQ(doc["travelledSectors"], Json::parse(R"([{"sector": 8, "warps": [1],
      "warpStates": ["returnUnknown"], "port": 10}, {"sector": 17, "warps": [], "warpStates": []}])"));
  // Solo's travelled sector 8 still names port 10, but a guarded port gives no report, so the port
  // list stays empty.
  EXPECT_EQ(doc["ports"], Json::array());
}

TEST_F(ExportRun, TheFirstDayHasNoTraderAndAlienFigures) {
  // The argument is the day the game began. Starting it on the current day makes daysRunning 0,
  // where the default universe gives 7.
  ASSERT_EQ(runWithJson("Bob", handWorkedUniverse(kToday)).status, 0);
  const Json doc = document();
  EXPECT_EQ(doc["settings"]["daysRunning"], 0);
  // The whole object is compared, so the two trader figures and the two alien figures must be
  // absent, not zero or null.
  EXPECT_EQ(doc["universe"], Json::parse(R"({"ports": 11, "netWorth": 11200, "planets": 3,
      "citadelPercent": 66, "fighters": 2763, "mines": 112, "corporations": 5})"));
}

TEST_F(ExportRun, TheTimeZoneMovesTheLocalTimesOnly) {
  // In this zone notation the sign is reversed: GST-10 is ten hours ahead of UTC, so 15:07:09
  // becomes 01:07:09 on the next day with offset +10:00. The game's day 13153 and minute 907 (15 *
  // 60 + 7) must not move with it.
  ASSERT_EQ(runWithJson("Bob", handWorkedUniverse(), testkit::kDefaultClock, "GST-10").status, 0);
  EXPECT_EQ(document()["run"], Json::parse(R"({"clockSeconds": 1704467229, "dayNumber": 13153,
      "minuteOfDay": 907, "timestamp": "01:07:09 AM Wed Jan 06, 2036",
      "localTime": "2024-01-06T01:07:09+10:00", "timeZone": "GST-10"})"));
}

// Credits past what a double holds are "inf" in the capture and the same text here; a finite
// value beyond 64 bits is still a number.
TEST_F(ExportRun, ValuesTheCaptureCannotShowAsNumbersAreItsText) {
  GameBuilder game = handWorkedUniverse();
  // With a mantissa of 0 a real is 2 to the power of its first word less 129. 2000 gives 2^1871,
  // past the double's limit of 2^1024 and so infinite; 129 + 70 gives 2^70, finite but too large
  // for a 64-bit integer.
  game.sectorReal(2, SectorRecord::tollCredits, fixture::real6(2000, 0))
      .sectorReal(11, SectorRecord::tollCredits, fixture::real6(129 + 70, 0))
      .portReal(1, PortRecord::credits, fixture::real6(2000, 0));
  ASSERT_EQ(runWithJson("Bob", game).status, 0);
  EXPECT_NE(capture().find("Charge Toll        inf\r\n"), std::string::npos);
  const Json doc = document();
  EXPECT_EQ(doc["fighterScan"]["sectors"][1]["tolls"], "inf");
  // Index 6 is sector 11 and index 1 is sector 2, by their places in Bob's scan. get<double>()
  // throws on a string, so this also proves the value is a number, and a power of two can be
  // compared exactly.
  EXPECT_EQ(doc["fighterScan"]["sectors"][6]["tolls"].get<double>(), std::ldexp(1.0, 70));
  // Infinity absorbs the finite 2^70, so one infinite toll turns the whole total into text.
  EXPECT_EQ(doc["fighterScan"]["totalTolls"], "inf");
  EXPECT_EQ(doc["universe"]["netWorth"], "inf");
}

// Names are the game's code page: each byte becomes its character, whatever the case of the
// ASCII letters typed.
TEST_F(ExportRun, NamesAreDecodedFromTheGamesCodePage) {
  GameBuilder game = handWorkedUniverse();
  // Overwrites the name in record 5, Bob's, with bytes above 0x7F and a control byte.
  game.counted(GameFile::gameData, 5, TraderRecord::name, "B\x94\xE1 \xB0\x01");
#ifdef _WIN32
  // Typed as the characters themselves: a Windows command line holds no code page bytes (these
  // have the same bytes in the code pages 437 and 850).
  const std::string typed = "b\xC3\xB6\xC3\x9F \xE2\x96\x91\x01";
#else
  const std::string typed = "b\x94\xE1 \xB0\x01";
#endif
  ASSERT_EQ(runWithJson(typed, game).status, 0);
  // The typed name keeps its small b and the stored one its capital, though the two matched. The
  // high bytes become multi-byte UTF-8, while the blank and 0x01 pass through as they are.
  EXPECT_EQ(document()["trader"]["typedName"], "b\xC3\xB6\xC3\x9F \xE2\x96\x91\x01");
  EXPECT_EQ(document()["trader"]["storedName"], "B\xC3\xB6\xC3\x9F \xE2\x96\x91\x01");
}

// One file at a time: the export is opened only after the capture has been closed.
TEST_F(ExportRun, IsOpenedOnlyOnceTheCaptureIsClosed) {
  testkit::TrackingFileSystem files;
  // run() is called directly because runWithJson() has no parameter for a file system.
  ASSERT_EQ(run("Bob", handWorkedUniverse(), testkit::kDefaultClock, "UTC0", {"--json", jsonPath()},
                &files)
                .status,
            0);
  // Must stop the test when it fails: with fewer than two entries, size() - 2 below would wrap
  // round to a huge index.
  ASSERT_GE(files.opened.size(), 2u);
  EXPECT_EQ(files.opened[files.opened.size() - 2], capturePath());
  EXPECT_EQ(files.opened.back(), jsonPath());
  // The order of opening alone would not show that the capture had been closed; a peak of one open
  // file does.
  EXPECT_EQ(files.mostOpenAtOnce, 1);
}

TEST(ExportSchema, AcceptsEveryDocumentAndRejectsScreenText) {
  // A null pointer means the validator can be used; otherwise the text is the reason given for
  // skipping.
  if (testkit::kLacksSchemaValidator != nullptr) {
    GTEST_SKIP() << testkit::kLacksSchemaValidator;
  }
  TempDirectory temp;
  std::vector<std::string> documents;
  // Writes a game, runs it and records the export's path. The label names the game directory, the
  // capture and the export, so labels must differ. A failed run is reported but its path is still
  // added.
  const auto exportOf = [&](const std::string& label, const std::string& trader, GameBuilder game,
                            const std::string& zone) {
    game.writeTo(temp.path() / label);
    const std::string json = temp / (label + ".json");
    const RunOutcome outcome = testkit::runInProcess(
        {trader, temp / (label + ".cap"), "-KV", temp / label, "--json", json},
        testkit::kDefaultClock, zone);
    EXPECT_EQ(outcome.status, 0) << label << outcome.err;
    documents.push_back(json);
  };
  // Bob's export must stay first: documents[0] is the base of the broken ones below, whose
  // pointers need its fighter sectors, warps and ports.
  exportOf("bob", "Bob", handWorkedUniverse(), "UTC0");
  exportOf("solo", "Solo", handWorkedUniverse(), "EST5");
  // Covers a document without trader and alien figures, and a zone offset that is not a whole
  // hour.
  exportOf("firstDay", "Bob", handWorkedUniverse(kToday), "IST-5:30");
  exportOf("sample", sample::kSampleTrader, sample::buildSampleGame(kToday, 907), "GST-10");
  GameBuilder infinite = handWorkedUniverse();
  infinite.sectorReal(2, SectorRecord::tollCredits, fixture::real6(2000, 0))
      .portReal(1, PortRecord::credits, fixture::real6(2000, 0));
  exportOf("infinite", "Bob", infinite, "UTC0");
  GameBuilder bare;
  // The least a run needs to find its trader, so the listings come from an otherwise unfilled
  // game.
  bare.trader(5, "Bob");
  exportOf("bare", "Bob", bare, "UTC0");
  EXPECT_TRUE(testkit::exportSchemaAccepts(documents));

  // What a reader of the screens would have had to scrape is not a document.
  std::vector<std::string> broken;
  const Json good = Json::parse(fixture::readFileBytes(documents[0]));
  // Each entry spoils one value: a label for the file name, a pointer to the place, and the
  // replacement. Bob's fighters, for instance, go from the number 2763 to the text "2,763".
  for (const auto& [label, pointer, value] :
       {std::tuple{"grouped", "/universe/fighters", Json("2,763")},
        std::tuple{"ownerWord", "/fighterScan/sectors/0/owner", Json("Personal")},
        std::tuple{"tollText", "/fighterScan/totalTolls", Json("12,346")},
        std::tuple{"sectorZero", "/travelledSectors/0/sector", Json(0)},
        std::tuple{"warpZero", "/travelledSectors/0/warps/1", Json(0)},
        std::tuple{"percentSign", "/ports/0/products/0/percentFull", Json("50%")}}) {
    // A fresh copy each time, so a document has one fault and its refusal cannot be due to an
    // earlier one.
    Json bad = good;
    // Indexing by pointer creates a missing key instead of failing, so the pointers must name
    // values that exist in Bob's export.
    bad[Json::json_pointer(pointer)] = value;
    const std::string path = temp / (std::string(label) + ".json");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the validator reads it.
    std::ofstream(path) << bad.dump();
    broken.push_back(path);
  }
  Json missing = good;
  // The first day's export lacks four figures together and is accepted; lacking the alien count
  // alone, with the other three present, must be refused.
  missing["universe"].erase("aliens");
  std::ofstream(temp / "missing.json") << missing.dump();
  broken.push_back(temp / "missing.json");
  EXPECT_TRUE(testkit::exportSchemaAccepts(broken, false));
}

}  // namespace
}  // namespace orrel
