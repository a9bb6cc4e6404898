// Whole runs with --map: what the map of a small hand-worked universe shows, the layout's
// properties on the sample, the maximal game and the fuzzer's inputs, the file rules, and the
// document read by real XML and SVG tools.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "fixture/game_builder.h"
#include "fuzz_input.h"
#include "fuzz_seeds.h"
#include "gamedata/records.h"
#include "map/svg_map.h"
#include "sample_game.h"
#include "support/memory_game.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::RunOutcome;
using testkit::TempDirectory;

constexpr std::int16_t kToday = 13153;  // the default clock's game day
constexpr std::int16_t kNowMinute = 907;

// What a test reads back from a map: the sectors' markers and the warps' lines.
struct Marker {
  std::string classes;
  std::string title;
  double x = 0;
  double y = 0;
  std::string inner;  // the group's whole text
};
struct Line {
  int from = 0;
  int to = 0;
  std::string classes;
};
struct ReadMap {
  double width = 0;
  double height = 0;
  std::string title;
  std::map<int, Marker> markers;
  std::vector<Line> lines;
  int markerGroups = 0;
};

std::string attribute(const std::string& text, std::size_t from, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t start = at + key.size();
  return text.substr(start, text.find('"', start) - start);
}

ReadMap readMap(const std::string& svg) {
  ReadMap map;
  const std::size_t root = svg.find("<svg ");
  // "0 0 WIDTH HEIGHT"
  const std::string box = attribute(svg, root, "viewBox");
  char* rest = nullptr;
  std::strtod(box.c_str(), &rest);
  std::strtod(rest, &rest);
  map.width = std::strtod(rest, &rest);
  map.height = std::strtod(rest, &rest);
  const std::size_t title = svg.find("<title>", root) + 7;
  map.title = svg.substr(title, svg.find("</title>", title) - title);
  for (std::size_t at = svg.find("<g id=\"s"); at != std::string::npos;
       at = svg.find("<g id=\"s", at + 1)) {
    const char first = svg[at + 8];
    if (first != '-' && (first < '0' || first > '9')) {
      continue;
    }
    const int sector = std::atoi(svg.c_str() + at + 8);
    const std::size_t end = svg.find("</g>", at);
    Marker marker;
    marker.inner = svg.substr(at, end - at);
    marker.classes = attribute(marker.inner, 0, "class");
    const std::size_t t = marker.inner.find("<title>") + 7;
    marker.title = marker.inner.substr(t, marker.inner.find("</title>") - t);
    const std::size_t dot = marker.inner.find("class=\"dot\"");
    marker.x = std::atof(attribute(marker.inner, dot, "cx").c_str());
    marker.y = std::atof(attribute(marker.inner, dot, "cy").c_str());
    map.markers[sector] = marker;
    ++map.markerGroups;
  }
  for (std::size_t at = svg.find("<line class=\""); at != std::string::npos;
       at = svg.find("<line class=\"", at + 1)) {
    const std::string from = attribute(svg, at, "data-from");
    if (from.empty() || svg.find("/>", at) < svg.find("data-from", at)) {
      continue;  // the legend's samples
    }
    map.lines.push_back({std::atoi(from.c_str()), std::atoi(attribute(svg, at, "data-to").c_str()),
                         attribute(svg, at - 1, "class")});
  }
  return map;
}

// No two markers closer than the layout keeps them (their badges and rings included), and each
// wholly inside the drawing.
void expectLaidOutCleanly(const ReadMap& map) {
  constexpr double reach = 20.0;  // a marker's rings and badges reach this far from its centre
  ASSERT_LE(2 * reach, kMapSpacing.markerDistance);
  std::vector<const Marker*> markers;
  for (const auto& [sector, marker] : map.markers) {
    markers.push_back(&marker);
    EXPECT_GE(marker.x - reach, 0.0) << sector;
    EXPECT_GE(marker.y - reach, 0.0) << sector;
    EXPECT_LE(marker.x + reach, map.width) << sector;
    EXPECT_LE(marker.y + reach, map.height) << sector;
  }
  double closest = 1e300;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    for (std::size_t j = i + 1; j < markers.size(); ++j) {
      const double dx = markers[i]->x - markers[j]->x;
      const double dy = markers[i]->y - markers[j]->y;
      closest = std::min(closest, std::sqrt(dx * dx + dy * dy));
    }
  }
  EXPECT_GE(closest, kMapSpacing.markerDistance);
}

std::string fileText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = fixture::readFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Ann (player 3, corporation 2) has travelled sectors 1 to 4:
//   1 -> 2, 3      2 -> 1, 5      3 -> 4      4 -> 3, 6
// so 1-2 and 3-4 are warps both ways, 1->3 one way (3 does not warp back), 2->5 and 4->6 with
// their return unknown (5 and 6 not travelled: far ends). Ports:
// 1 buys the first product and sells the others (BSS), 2 is the other way round (SBB): a trade
// pair; 3 and 4 sell everything (SSS), no pair. Her fighters stand in 3 (1,500, toll) and, for
// the corporation, in 7, which she has not travelled; the corporation's mines in 2. Sectors 6
// and 9 are avoided, and the StarDock is in 4.
GameBuilder annsUniverse(const std::string& name = "Ann") {
  GameBuilder g;
  g.setting(SettingsBlock::stardockPresent, 1)
      .setting(SettingsBlock::stardockSector, 4)
      .setting(SettingsBlock::gameStartDay, kToday - 3);
  g.trader(3, name, 2).trader(4, "Cy", 0);
  g.warps(1, {1 + 1, 3}).warps(2, {1, 5}).warps(3, {4}).warps(4, {3, 6}).warps(5, {2});
  for (int s = 1; s <= 4; ++s) {
    g.travel(3, s);
  }
  g.travel(4, 5).avoid(3, 6).avoid(3, 9);
  const char* const letters[] = {"BSS", "SBB", "SSS", "SSS"};
  for (int p = 1; p <= 4; ++p) {
    g.sectorWord(p, SectorRecord::portNumber, static_cast<std::int16_t>(p));
    g.portWord(p, PortRecord::classCode, 1)
        .portWord(p, PortRecord::lastUpdateDay, kToday)
        .portWord(p, PortRecord::lastUpdateMinute, kNowMinute);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      const auto at = static_cast<std::size_t>(2 * k);
      g.portWord(p, PortRecord::capacityTens + at, 100)
          .portWord(p, PortRecord::stock + at, static_cast<std::int16_t>(100 * (k + 1)))
          .portWord(p, PortRecord::tradeSign + at,
                    static_cast<std::int16_t>(letters[p - 1][k] == 'B' ? -1 : 1));
    }
  }
  g.sectorWord(3, SectorRecord::fighters, 1500)
      .sectorWord(3, SectorRecord::fighterOwner, 3)
      .sectorWord(3, SectorRecord::fighterMode, FighterMode::toll);
  g.sectorWord(7, SectorRecord::fighters, 20)
      .sectorWord(7, SectorRecord::fighterOwner, -12)
      .sectorWord(7, SectorRecord::fighterMode, FighterMode::defensive);
  g.sectorWord(2, SectorRecord::mines, 40).sectorWord(2, SectorRecord::mineOwner, -12);
  return g;
}

class MapRun : public ::testing::Test {
 protected:
  RunOutcome run(const std::vector<std::string>& more, const GameBuilder& game = annsUniverse()) {
    game.writeTo(temp.path() / "game");
    before = fixture::snapshotDirectory(temp.path() / "game");
    std::vector<std::string> arguments{"Ann", capturePath(), "-KV", temp / "game"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testkit::runInProcess(arguments);
  }
  std::string capturePath() const { return temp / "ann.cap"; }
  std::string mapPath() const { return temp / "ann.svg"; }
  std::string jsonPath() const { return temp / "ann.json"; }

  TempDirectory temp;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

TEST_F(MapRun, ShowsEverySectorWarpPortPairAndDeploymentOnce) {
  const RunOutcome outcome = run({"--map", mapPath()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string svg = fileText(mapPath());
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_EQ(svg.back(), '\n');
  const ReadMap map = readMap(svg);
  EXPECT_EQ(map.title, "Ann \xE2\x80\x94 03:07:09 PM Tue Jan 05, 2036");
  EXPECT_NE(svg.find(">Ann</text>"), std::string::npos);

  // Travelled 1 to 4, the far ends 5 and 6, the corporation's fighters in 7, avoided 9.
  EXPECT_EQ(map.markerGroups, 8);
  std::vector<int> sectors;
  for (const auto& [sector, marker] : map.markers) {
    sectors.push_back(sector);
  }
  EXPECT_EQ(sectors, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
  EXPECT_EQ(map.markers.at(1).classes, "sector travelled port");
  EXPECT_EQ(map.markers.at(4).classes, "sector travelled port dock");
  // Faint: the far ends 5 and 6 (avoided too) dashed, 7 and 9 known otherwise.
  EXPECT_EQ(map.markers.at(5).classes, "sector far");
  EXPECT_EQ(map.markers.at(6).classes, "sector far");
  EXPECT_EQ(map.markers.at(7).classes, "sector known");
  EXPECT_EQ(map.markers.at(9).classes, "sector known");

  // Each warp once, with its direction and what is known of its way back; the trade pair
  // stands out, and hovering over it shows what goes each way.
  std::map<std::pair<int, int>, std::string> lines;
  for (const Line& line : map.lines) {
    EXPECT_TRUE(lines.emplace(std::pair{line.from, line.to}, line.classes).second)
        << line.from << "-" << line.to;
  }
  const std::map<std::pair<int, int>, std::string> expected = {{{1, 2}, "warp pair"},
                                                               {{1, 3}, "warp oneway"},
                                                               {{2, 5}, "warp unknown"},
                                                               {{3, 4}, "warp"},
                                                               {{4, 6}, "warp unknown"}};
  EXPECT_EQ(lines, expected);
  EXPECT_NE(svg.find("<title>Trade pair 1 - 2: volume 600, rank 1\n"
                     "1 to 2: product 2 (200), product 3 (300)\n"
                     "2 to 1: product 1 (100)</title></line>\n"),
            std::string::npos);
  // The legend names the three kinds of warp and the two kinds of faint sector.
  for (const char* text :
       {">both ways<", ">one way<", ">return unknown<", ">trade pair<",
        ">known only as a warp's end<", ">known otherwise: avoided, fighters, StarDock<"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }

  // The ports' letters, and on hovering their stocks as the port listing shows them.
  EXPECT_NE(map.markers.at(1).inner.find(">BSS</text>"), std::string::npos);
  EXPECT_NE(map.markers.at(2).inner.find(">SBB</text>"), std::string::npos);
  EXPECT_EQ(map.markers.at(1).title,
            "Sector 1 (travelled)\nPort BSS: -  100  10%    200  20%    300  30%\nWarps: 2 3");
  EXPECT_EQ(map.markers.at(3).title,
            "Sector 3 (travelled)\nPort SSS:    100  10%    200  20%    300  30%\n"
            "Fighters: 1,500 personal, Charge Toll\nWarps: 4");
  EXPECT_EQ(map.markers.at(2).title,
            "Sector 2 (travelled)\nPort SBB:    100  10% -  200  20% -  300  30%\n"
            "Mines: 40 corporate\nWarps: 1 5");
  EXPECT_EQ(map.markers.at(4).title,
            "Sector 4 (travelled)\nStarDock\nPort SSS:    100  10%    200  20%    300  30%\n"
            "Warps: 3 6");
  EXPECT_EQ(map.markers.at(6).title, "Sector 6 (not travelled)\nAvoided");
  EXPECT_EQ(map.markers.at(7).title, "Sector 7 (not travelled)\nFighters: 20 corporate, Defensive");
  EXPECT_EQ(map.markers.at(9).title, "Sector 9 (not travelled)\nAvoided");
  // The badges: fighters (personal, corporate), mines, the avoided ring.
  EXPECT_NE(map.markers.at(3).inner.find("class=\"fig fp\""), std::string::npos);
  EXPECT_NE(map.markers.at(7).inner.find("class=\"fig fc\""), std::string::npos);
  EXPECT_NE(map.markers.at(2).inner.find("class=\"mine mc\""), std::string::npos);
  for (const int s : {6, 9}) {
    EXPECT_NE(map.markers.at(s).inner.find("class=\"avoid\""), std::string::npos) << s;
  }
  EXPECT_EQ(map.markers.at(5).inner.find("class=\"avoid\""), std::string::npos);
  expectLaidOutCleanly(map);
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

// A warp that names no sector (outside 1 to 1000) is listed in its sector's hover text as the
// capture lists it, and drawn nowhere.
TEST_F(MapRun, AWarpNamingNoSectorIsDrawnNowhere) {
  GameBuilder game = annsUniverse();
  game.warps(3, {4, 1500, -7});
  ASSERT_EQ(run({"--map", mapPath()}, game).status, 0);
  const ReadMap map = readMap(fileText(mapPath()));
  EXPECT_EQ(map.markers.count(1500), 0u);
  EXPECT_EQ(map.markers.count(-7), 0u);
  EXPECT_EQ(map.markerGroups, 8);
  EXPECT_EQ(map.lines.size(), 5u);
  EXPECT_EQ(map.markers.at(3).title,
            "Sector 3 (travelled)\nPort SSS:    100  10%    200  20%    300  30%\n"
            "Fighters: 1,500 personal, Charge Toll\nWarps: 4 1500 -7");
}

// The map changes nothing else: the capture and the export are the same with and without it,
// and the console gains the map's "Writing" line after the export's.
TEST_F(MapRun, WithoutTheOptionNothingChanges) {
  ASSERT_EQ(run({"--json", jsonPath()}).status, 0);
  const std::string capture = fileText(capturePath());
  const std::string document = fileText(jsonPath());
  const RunOutcome outcome = run({"--map", mapPath(), "--json", jsonPath()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(fileText(capturePath()), capture);
  EXPECT_EQ(fileText(jsonPath()), document);
  const std::string tail = "Writing " + jsonPath() + "\r\nWriting " + mapPath() + "\r\nDone.\r\n";
  ASSERT_GE(outcome.out.size(), tail.size());
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - tail.size()), tail);
}

// A name beyond ASCII titles the page as it titles the drawing: the stored name is decoded once.
TEST_F(MapRun, ThePageAndTheDrawingShareTheirTitle) {
  annsUniverse("Ald\x94").writeTo(temp.path() / "game");
  const std::string pagePath = temp / "ann.html";
  for (const std::string& map : {mapPath(), pagePath}) {
    const RunOutcome outcome =
        testkit::runInProcess({"Ald\xC3\xB6", capturePath(), "-KV", temp / "game", "--map", map});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  const std::string title = "<title>Ald\xC3\xB6 \xE2\x80\x94 03:07:09 PM Tue Jan 05, 2036</title>";
  // The first title of each: the page's window title comes before the drawing it holds.
  for (const std::string& map : {mapPath(), pagePath}) {
    const std::string text = fileText(map);
    EXPECT_EQ(text.substr(text.find("<title>"), title.size()), title) << map;
  }
}

// The page holds the drawing the SVG file holds and the export the JSON file holds, and writing
// it changes neither the capture nor the export.
TEST_F(MapRun, ThePageHoldsTheDrawingAndTheExport) {
  ASSERT_EQ(run({"--json", jsonPath(), "--map", mapPath()}).status, 0);
  const std::string capture = fileText(capturePath());
  const std::string document = fileText(jsonPath());
  const std::string svg = fileText(mapPath());
  const std::string pagePath = temp / "ann.HTML";
  const RunOutcome outcome = run({"--map", pagePath, "--json", jsonPath()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Writing " + pagePath + "\r\nDone.\r\n"), std::string::npos);
  EXPECT_EQ(fileText(capturePath()), capture);
  EXPECT_EQ(fileText(jsonPath()), document);

  const std::string page = fileText(pagePath);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<title>Ann \xE2\x80\x94 03:07:09 PM Tue Jan 05, 2036</title>"),
            std::string::npos);
  // The drawing inline, without the declaration of a standalone file.
  const std::string drawing = svg.substr(svg.find("<svg "));
  EXPECT_NE(page.find("\n" + drawing), std::string::npos);
  // The export, as the script reads it.
  const std::string open = "<script type=\"application/json\" id=\"orrel-export\">";
  const std::size_t start = page.find(open);
  ASSERT_NE(start, std::string::npos);
  const std::size_t from = start + open.size();
  const std::string embedded = page.substr(from, page.find("</script>", from) - from);
  EXPECT_EQ(nlohmann::json::parse(embedded), nlohmann::json::parse(document));
  EXPECT_EQ(page.back(), '\n');
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

// A map named with another ending is a usage error, met before anything is opened.
TEST_F(MapRun, AnotherEndingIsAUsageErrorBeforeAnythingIsWritten) {
  const RunOutcome outcome = run({"--map", temp / "ann.png", "--json", jsonPath()});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "** ERROR ** The map file \"" + temp / "ann.png" +
                             "\" must end in .svg (the drawing) or in .html or .htm (the "
                             "page).\r\nUsage is:   ORREL  \"User Name\"  cap_filename  [ -KV "
                             "kelvaro_dir ]\r\n");
  for (const std::string& path : {capturePath(), jsonPath(), temp / "ann.png"}) {
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  }
}

// A run refused after the page's name was taken leaves an earlier page as it was.
TEST_F(MapRun, ARefusedRunLeavesAnEarlierPageWhole) {
  const std::string pagePath = temp / "ann.htm";
  ASSERT_EQ(run({"--map", pagePath}).status, 0);
  const std::string earlier = fileText(pagePath);
  const RunOutcome outcome = run({"--map", pagePath, "--json", temp / "game/KVDATA.DAT"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(fileText(pagePath), earlier);
  EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
}

// The sample and the maximal game: nothing overlaps, everything inside the drawing, the same
// bytes from a second run.
class GameMap : public ::testing::TestWithParam<const char*> {};

TEST_P(GameMap, IsLaidOutCleanlyAndTheSameEveryRun) {
  TempDirectory temp;
  const bool maximal = std::string(GetParam()) == "maximal";
  (maximal ? sample::buildMaximalGame(kToday, kNowMinute)
           : sample::buildSampleGame(kToday, kNowMinute))
      .writeTo(temp.path() / "game");
  std::string first;
  for (const char* name : {"first.svg", "second.svg"}) {
    const RunOutcome outcome = testkit::runInProcess(
        {sample::kSampleTrader, temp / "out.cap", "-KV", temp / "game", "--map", temp / name});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string svg = fileText(temp.path() / name);
    if (first.empty()) {
      first = svg;
      const ReadMap map = readMap(svg);
      EXPECT_EQ(map.markerGroups, maximal ? 1000 : 324);
      expectLaidOutCleanly(map);
    } else {
      EXPECT_TRUE(svg == first) << "the second run drew another map";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GameMap, ::testing::Values("sample", "maximal"),
                         [](const auto& info) { return std::string(info.param); });

// Whatever the game files hold, a map that is written is laid out cleanly.
void checkFuzzCaseMap(const fuzz::FuzzCase& fuzzCase, const std::string& label) {
  SCOPED_TRACE(label);
  const std::string directory = fuzzCase.currentDirectory ? "" : "game/";
  testkit::MemoryGame memory(directory);
  for (int k = 0; k < fuzz::kFileCount; ++k) {
    if (std::optional<std::vector<std::uint8_t>> bytes = fuzzCase.shapedFile(k)) {
      memory.add(fuzz::fileName(k), std::move(*bytes));
    }
  }
  std::vector<std::string> arguments{fuzzCase.traderName, "out.cap", "--map", "out.svg"};
  if (!fuzzCase.currentDirectory) {
    arguments.insert(arguments.end(), {"-KV", "game"});
  }
  const RunOutcome outcome =
      testkit::runInProcess(arguments, testkit::kDefaultClock, "UTC0", &memory.files);
  const testkit::MemoryFileSystem::Entry* map = memory.files.find("out.svg");
  if (outcome.out.find("Done.") == std::string::npos) {
    EXPECT_TRUE(map == nullptr || map->bytes.empty()) << outcome.err;
    return;  // a failed run, or --help or --version named as the trader
  }
  ASSERT_NE(map, nullptr);
  expectLaidOutCleanly(readMap(std::string(map->bytes.begin(), map->bytes.end())));
}

TEST(FuzzInputMaps, AreLaidOutCleanly) {
  for (const fuzz::Seed& seed : fuzz::seedCorpus()) {
    checkFuzzCaseMap(seed.fuzzCase, seed.name);
  }
  for (const auto& entry : std::filesystem::directory_iterator(ORREL_FUZZ_REGRESSIONS)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
      const std::vector<std::uint8_t> bytes = fixture::readFileBytes(entry.path());
      checkFuzzCaseMap(fuzz::decodeFuzzInput(bytes.data(), bytes.size()),
                       entry.path().filename().string());
    }
  }
}

// A real XML parser reads the document, and a real SVG renderer draws it.
TEST(MapTools, TheDocumentParsesAsXmlAndRenders) {
#ifdef _WIN32
  GTEST_SKIP() << "xmllint and rsvg-convert run in the Linux suite; the Windows program's map "
                  "is compared with the Linux program's byte for byte";
#else
  TempDirectory temp;
  sample::buildSampleGame(kToday, kNowMinute).writeTo(temp.path() / "sample");
  // A name with the characters XML marks up and a control code, which a DOS screen draws as a
  // face.
  const std::string name = "Ann & <Co>\x01";
  annsUniverse(name).writeTo(temp.path() / "ann");
  for (const auto& [trader, game] :
       {std::pair{std::string(sample::kSampleTrader), "sample"}, std::pair{name, "ann"}}) {
    SCOPED_TRACE(game);
    const std::string svg = temp / (std::string(game) + ".svg");
    const std::string png = temp / (std::string(game) + ".png");
    ASSERT_EQ(
        testkit::runInProcess({trader, temp / "out.cap", "-KV", temp / game, "--map", svg}).status,
        0);
    EXPECT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0)
        << "xmllint (Debian: libxml2-utils) rejects the map";
    EXPECT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + svg + "'").c_str()), 0)
        << "rsvg-convert (Debian: librsvg2-bin) cannot draw the map";
    const std::vector<std::uint8_t> picture = fixture::readFileBytes(png);
    ASSERT_GE(picture.size(), 8u);
    EXPECT_EQ(std::string(picture.begin() + 1, picture.begin() + 4), "PNG");
  }
  EXPECT_EQ(readMap(fileText(temp.path() / "ann.svg")).title,
            "Ann &amp; &lt;Co&gt;\xE2\x98\xBA \xE2\x80\x94 03:07:09 PM Tue Jan 05, 2036");
#endif
}

}  // namespace
}  // namespace orrel
