#include "report/earlier_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "export/export_document.h"
#include "support/hand_made_report.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using Json = nlohmann::ordered_json;

// The name that the parser puts in its messages. The text in refusal spells the same name out, so
// the two must change together.
const std::string kFile = "daily.json";

// The failure a reading ends with: its message and the system's reason.
FailureReport failureOf(const std::function<void()>& reading) {
  // Only RunFailure is caught. An exception of another type passes through to the test framework,
  // which reports the test as failed.
  try {
    reading();
  } catch (const RunFailure& failure) {
    return failure.report();
  }
  // ADD_FAILURE marks the test failed but does not stop it, so an empty report is still returned
  // and the caller's own comparison then shows which message was expected.
  ADD_FAILURE() << "read without a failure";
  return {};
}

// Parses from memory without a file system or console, so it covers only the failures of the text
// itself.
std::string messageFor(const std::string& text) {
  return failureOf([&] { parseEarlierExport(text, kFile); }).message;
}

// Adds the closing full stop and the console's line end, so `what` is given without either.
std::string refusal(const std::string& what) {
  return "** ERROR ** The earlier export \"daily.json\" " + what + ".\r\n";
}

// Builds a new document on each call, so a test can cut or overwrite keys without the edit
// reaching the next case.
Json handMadeExport() { return Json::parse(exportDocument(testkit::handMadeReport())); }

// The export reads back as the report it was written from: the scans with the tolls as they
// were shown, the lists, the ports with their stored state, and what tells trader and game.
TEST(EarlierExport, ReadsBackWhatTheExportWrites) {
  const RunReport report = testkit::handMadeReport();
  const EarlierExport earlier = parseEarlierExport(exportDocument(report), kFile);
  EXPECT_EQ(earlier.timestamp, report.timestamp);
  EXPECT_EQ(earlier.dayNumber, 13153);
  EXPECT_EQ(earlier.minuteOfDay, 907);
  EXPECT_EQ(earlier.storedName, "Mira");
  EXPECT_EQ(earlier.playerNumber, 7);
  // Day 13153, seven days running: the game began on day 13146.
  EXPECT_EQ(earlier.game.firstDay, 13146);
  EXPECT_EQ(earlier.game.stardockSector, std::optional<std::int16_t>(77));
  EXPECT_EQ(earlier.game.turnsPerDay, 100);
  EXPECT_EQ(earlier.game.initialHolds, 15);

  // ASSERT rather than EXPECT, because the loop below indexes both lists by the same k and would
  // run past the end of a shorter one.
  ASSERT_EQ(earlier.fighterScan.sectors.size(), report.fighterScan.sectors.size());
  for (std::size_t k = 0; k < report.fighterScan.sectors.size(); ++k) {
    const FighterDeployment& read = earlier.fighterScan.sectors[k];
    const FighterDeployment& written = report.fighterScan.sectors[k];
    EXPECT_EQ(read.sector, written.sector);
    EXPECT_EQ(read.fighters, written.fighters);
    EXPECT_EQ(read.owner, written.owner);
    EXPECT_EQ(read.mode, written.mode);
  }
  // Compared with a literal and not with the report's toll: the export holds the rounded figure,
  // so the half credit is gone after the round trip.
  EXPECT_EQ(earlier.fighterScan.sectors[1].toll, std::optional<double>(12346));  // 12345.5 shown
  EXPECT_EQ(earlier.fighterScan.tollTotal, 12346);
  EXPECT_EQ(earlier.fighterScan.fighterTotal, 1755);
  // The size is asserted first since the next line reads element 0.
  ASSERT_EQ(earlier.mineScan.sectors.size(), 1u);
  EXPECT_EQ(earlier.mineScan.sectors[0].owner, OwnerClass::corporate);
  EXPECT_EQ(earlier.mineScan.mineTotal, 10);
  EXPECT_EQ(earlier.avoidedSectors, report.avoidedSectors);

  ASSERT_EQ(earlier.travelledSectors.size(), 2u);
  EXPECT_EQ(earlier.travelledSectors[0].warpCount, 2);
  EXPECT_EQ(earlier.travelledSectors[0].warps[1], 3);
  EXPECT_EQ(earlier.travelledSectors[1].port, 5);

  ASSERT_EQ(earlier.ports.size(), 1u);
  // True only because the hand-made export carries the last update and the stored figures for its
  // port; the next test takes them out and expects false.
  EXPECT_TRUE(earlier.storedPortStates);
  const PortReport& port = earlier.ports[0];
  EXPECT_EQ(port.port, 5);
  EXPECT_EQ(port.lastUpdateDay, 13150);
  EXPECT_EQ(port.lastUpdateMinute, 905);
  // Stock and stored stock are checked apart, as they are separate keys: one is the stock at the
  // moment of the run, the other what the port's record held.
  for (std::size_t k = 0; k < 3; ++k) {
    const ProductReport& written = report.ports[0].products[k];
    EXPECT_EQ(port.products[k].stock, written.stock) << k;
    EXPECT_EQ(port.products[k].buying, written.buying) << k;
    EXPECT_EQ(port.products[k].storedStock, written.storedStock) << k;
    EXPECT_EQ(port.products[k].capacityTens, written.capacityTens) << k;
  }
}

// An export made before the ports' stored state was written, and without what the warps tell
// (worked out again from the warps), still reads: only the stored state is missing.
TEST(EarlierExport, AnExportWithoutTheNewerKeysReadsWithoutThem) {
  Json document = handMadeExport();
  // The references matter: the loops edit the document in place. The last update and both product
  // keys go together, because a port that keeps some of them is refused and not read as an older
  // one; the table in the next test has such a case for storedStock.
  for (Json& port : document["ports"]) {
    port.erase("lastUpdate");
    for (Json& product : port["products"]) {
      product.erase("storedStock");
      product.erase("capacityTens");
    }
  }
  for (Json& sector : document["travelledSectors"]) {
    sector.erase("warpStates");
  }
  document.erase("exploration");
  document.erase("tradePairs");
  document["later"] = Json::parse(R"({"key": [1, 2]})");  // a key of a later export
  const EarlierExport earlier = parseEarlierExport(document.dump(2), kFile);
  EXPECT_FALSE(earlier.storedPortStates);
  ASSERT_EQ(earlier.ports.size(), 1u);
  // 32767 is the largest signed 16-bit value, so this also shows that the top of the stock range
  // reads unchanged.
  EXPECT_EQ(earlier.ports[0].products[2].stock, 32767);
}

// A document that is JSON but not an export of this format: the key that is missing or holds
// what an export never holds there, named by its place.
TEST(EarlierExport, NamesTheKeyThatIsMissingOrWrong) {
  // Each case makes one edit to a good export, so the message can only be about that key. `value`
  // is JSON text: "\"7\"" puts in a string and "2.5" a number. 18446744073709551615 is the largest
  // unsigned 64-bit number; converted to a signed type it would become -1, which is within the
  // range, so the case fails if the check is made after such a conversion.
  const struct {
    const char* pointer;
    const char* value;  // nullptr: the key is taken out
    const char* what;
  } cases[] = {
      {"/formatVersion", nullptr, "\"formatVersion\" is missing"},
      {"/formatVersion", "2", "\"formatVersion\" is not 1"},
      {"/formatVersion", "1.0", "\"formatVersion\" is not 1"},
      {"/run", "[]", "\"run\" is not an object"},
      {"/run/timestamp", nullptr, "\"run.timestamp\" is missing"},
      {"/run/timestamp", "7", "\"run.timestamp\" is not a string"},
      {"/run/minuteOfDay", "1440", "\"run.minuteOfDay\" is not a whole number from 0 to 1439"},
      {"/trader/storedName", nullptr, "\"trader.storedName\" is missing"},
      {"/trader/playerNumber", "151",
       "\"trader.playerNumber\" is not a whole number from 1 to 150"},
      {"/settings/daysRunning", "\"7\"",
       "\"settings.daysRunning\" is not a whole number from -32768 to 32767"},
      {"/settings/stardockSector", "32768",
       "\"settings.stardockSector\" is not a whole number from -32768 to 32767"},
      {"/fighterScan/sectors", "{}", "\"fighterScan.sectors\" is not an array"},
      {"/fighterScan/sectors/1/count", "2.5",
       "\"fighterScan.sectors[1].count\" is not a whole number from -32768 to 32767"},
      {"/fighterScan/sectors/1/count", "18446744073709551615",
       "\"fighterScan.sectors[1].count\" is not a whole number from -32768 to 32767"},
      {"/fighterScan/sectors/0/owner", "\"mine\"",
       "\"fighterScan.sectors[0].owner\" is not \"personal\" or \"corporate\""},
      {"/fighterScan/sectors/0/mode", "\"Defensive\"",
       "\"fighterScan.sectors[0].mode\" is not \"defensive\", \"toll\" or \"offensive\""},
      {"/fighterScan/sectors/1/tolls", "\"lots\"",
       "\"fighterScan.sectors[1].tolls\" is not a number of credits"},
      {"/fighterScan/sectors/1/sector", "3",
       "\"fighterScan.sectors[1].sector\" is not above the sector before it"},
      {"/fighterScan/sectors/0/sector", "0",
       "\"fighterScan.sectors[0].sector\" is not a whole number from 1 to 1000"},
      {"/mineScan/sectors/0", "7", "\"mineScan.sectors[0]\" is not an object"},
      {"/avoidedSectors/1", "17", "\"avoidedSectors[1]\" is not above the sector before it"},
      {"/travelledSectors/0/warps", "[1, 2, 3, 4, 5, 6, 7]",
       "\"travelledSectors[0].warps\" has more than 6 warps"},
      {"/travelledSectors/0/warps/1", "0",
       "\"travelledSectors[0].warps[1]\" is 0, which ends a sector's warps"},
      {"/travelledSectors/1/port", "401",
       "\"travelledSectors[1].port\" is not a whole number from 1 to 400"},
      {"/ports/0/products", "[{}, {}]", "\"ports[0].products\" does not hold 3 products"},
      {"/ports/0/products/2/trade", "null",
       "\"ports[0].products[2].trade\" is not \"selling\" or \"buying\""},
      {"/ports/0/products/1/storedStock", nullptr,
       "\"ports[0].products[1].storedStock\" is missing"},
      {"/ports/0/lastUpdate/minuteOfDay", nullptr,
       "\"ports[0].lastUpdate.minuteOfDay\" is missing"},
  };
  for (const auto& c : cases) {
    Json document = handMadeExport();
    // The pointer writes places with slashes while the message uses dots and brackets:
    // /ports/0/products/1/storedStock is reported as ports[0].products[1].storedStock, both
    // counting from 0.
    const Json::json_pointer at(c.pointer);
    if (c.value) {
      document[at] = Json::parse(c.value);
    } else {
      // Removes the last part of the pointer from the object that holds it: for /run/timestamp,
      // "timestamp" from "run". Cases with nullptr must therefore name a key of an object, not an
      // element of an array.
      document[at.parent_pointer()].erase(at.back());
    }
    EXPECT_EQ(messageFor(document.dump(2)),
              refusal(std::string("is not an ORREL export: ") + c.what))
        << c.pointer;
  }
  // Kept out of the table because the wrong part is the root itself, which has no key to name.
  EXPECT_EQ(messageFor("[1]"), refusal("is not an ORREL export: it is not a JSON object"));
}

// Text that is not JSON, with the line and column of the character at which it stopped being
// JSON (columns count characters, so a letter beyond ASCII is one); nesting beyond the bound,
// and at the bound.
TEST(EarlierExport, TextThatIsNotJsonIsRefusedAtItsPlace) {
  // The text is a std::string so that one case can hold a NUL byte; its length of 7 is given
  // because a plain literal would end at the NUL. Input that stops too early is placed one past
  // its end: "[1, 2" has five characters and fails at column 6. A number too large for a double is
  // placed at its last digit, column 6 in "[1e999]". The last two cases open nine and eight
  // arrays: the ninth breaks the depth bound, while eight pass it and fail only for not being an
  // object.
  const struct {
    std::string text;
    std::string what;
  } cases[] = {
      {"", "is not JSON (line 1, column 1)"},
      {"{\n  \"formatVersion\": 1,\n  x\n}", "is not JSON (line 3, column 3)"},
      {"{\"\xC3\xA9\": \"\xC3\xA9\",\n \"a\": tru }", "is not JSON (line 2, column 10)"},
      {"{\"a\": \"\xFF\"}", "is not JSON (line 1, column 8)"},
      {"[1, 2", "is not JSON (line 1, column 6)"},
      {"{} {}", "is not JSON (line 1, column 4)"},
      {"[1e999]", "is not JSON (line 1, column 6)"},
      {std::string("[\"a\0b\"]", 7), "is not JSON (line 1, column 4)"},
      {"[[[[[[[[[]]]]]]]]]", "is not an ORREL export: it nests deeper than 8 levels"},
      {"[[[[[[[[]]]]]]]]", "is not an ORREL export: it is not a JSON object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(messageFor(c.text), refusal(c.what)) << c.text;
  }
}

// The file itself: one that does not open or cannot be read gives the system's reason; one
// larger than any export is refused on the byte past the bound, before it is parsed.
TEST(EarlierExport, AFileThatCannotBeReadOrIsTooLargeIsRefused) {
  testkit::MemoryFileSystem files;
  testkit::RecordingConsole console;
  // No file of this name has been added, so the opening itself fails; this is the case in which a
  // hint is checked too.
  FailureReport failure = failureOf([&] { readEarlierExport(files, console, "gone.json"); });
  EXPECT_EQ(failure.message, "** ERROR ** Unable to open the earlier export \"gone.json\".\r\n");
  EXPECT_EQ(failure.systemError, "No such file or directory");
  EXPECT_EQ(failure.hint,
            "--changes compares with an export an earlier run wrote; write the first with "
            "--json FILE.");

  const std::string text = exportDocument(testkit::handMadeReport());
  files.addFile("cut.json", {text.begin(), text.end()});
  // The file opens, but reading it breaks off with the given error, which must give the "read"
  // message and not the "open" one or a complaint about cut-off JSON.
  files.file("cut.json").readableBytes = 100;
  files.file("cut.json").readFailure = "Input/output error";
  failure = failureOf([&] { readEarlierExport(files, console, "cut.json"); });
  EXPECT_EQ(failure.message, "** ERROR ** Unable to read the earlier export \"cut.json\".\r\n");
  EXPECT_EQ(failure.systemError, "Input/output error");

  // Exactly 8 x 1,048,576 = 8,388,608 blanks, which is still allowed. The text reaches the parser,
  // which finds no value and stops at column 8,388,609, one past the last blank.
  std::vector<std::uint8_t> blanks(kEarlierExportMaxBytes, ' ');
  files.addFile("bound.json", blanks);
  EXPECT_EQ(
      failureOf([&] { readEarlierExport(files, console, "bound.json"); }).message,
      "** ERROR ** The earlier export \"bound.json\" is not JSON (line 1, column 8388609).\r\n");
  // One byte more crosses the bound, and the message changes from a JSON error to the size. The
  // escape character in the name must come out as "?", so that a file name cannot send control
  // codes to the console.
  blanks.push_back(' ');
  files.addFile("big\x1b.json", blanks);
  EXPECT_EQ(failureOf([&] { readEarlierExport(files, console, "big\x1b.json"); }).message,
            "** ERROR ** The earlier export \"big?.json\" is larger than any export can be (over "
            "8,388,608 bytes).\r\n");

  files.addFile("daily.json", {text.begin(), text.end()});
  // The readings above wrote to the same console, so it is emptied for the comparison to cover
  // this one alone.
  console.out.clear();
  EXPECT_EQ(readEarlierExport(files, console, "daily.json").storedName, "Mira");
  EXPECT_EQ(console.out, "Reading daily.json\r\n");
}

// Another trader (by stored name or player number) or another game (by a setting that stays
// fixed while a game runs) is refused, naming both.
TEST(EarlierExport, AnotherTraderOrGameIsRefusedNamingBoth) {
  const EarlierExport earlier =
      parseEarlierExport(exportDocument(testkit::handMadeReport()), kFile);
  // Starts from the export's own identity, so that each case below differs from it only in what it
  // changes.
  const GameIdentity game = earlier.game;
  const auto check = [&](const std::string& name, std::int16_t player,
                         const GameIdentity& identity) {
    return failureOf([&] { checkSameTraderAndGame(earlier, kFile, name, player, identity); })
        .message;
  };
  EXPECT_EQ(check("Mira Sol", 7, game),
            refusal("is of another trader: \"Mira\", player #7, not \"Mira Sol\", player #7"));
  EXPECT_EQ(check("Mira", 8, game),
            refusal("is of another trader: \"Mira\", player #7, not \"Mira\", player #8"));
  // One edit for every field of GameIdentity, with the StarDock both moved and absent. A field
  // added to that type needs a case here.
  const struct {
    std::function<void(GameIdentity&)> edit;
    const char* what;
  } cases[] = {
      {[](GameIdentity& g) { g.turnsPerDay = 250; },
       "is of another game: its settings.turnsPerDay is 100, this game's 250"},
      {[](GameIdentity& g) { g.initialFighters = 0; },
       "is of another game: its settings.initialFighters is 20, this game's 0"},
      {[](GameIdentity& g) { g.initialCredits = -1; },
       "is of another game: its settings.initialCredits is 1000, this game's -1"},
      {[](GameIdentity& g) { g.initialHolds = 16; },
       "is of another game: its settings.initialHolds is 15, this game's 16"},
      {[](GameIdentity& g) { g.stardockSector.reset(); },
       "is of another game: its StarDock is sector 77, this game's none"},
      {[](GameIdentity& g) { g.stardockSector = 78; },
       "is of another game: its StarDock is sector 77, this game's sector 78"},
      {[](GameIdentity& g) { g.firstDay = 13147; },
       "is of another game: it began on game day 13146, this game on day 13147"},
  };
  for (const auto& c : cases) {
    // A new copy for each case; otherwise the first edit would stay in place and its setting would
    // be named in all later messages.
    GameIdentity other = game;
    c.edit(other);
    EXPECT_EQ(check("Mira", 7, other), refusal(c.what));
  }
  // The unedited identity must pass, which shows that the refusals above come from the edits.
  EXPECT_NO_THROW(checkSameTraderAndGame(earlier, kFile, "Mira", 7, game));
  // The days running and the tallies move while a game runs: a day later is the same game.
  StatusFigures status = testkit::handMadeReport().status;
  // Both the day and the days running go up by one: 13154 - 8 = 13146, the same first day as 13153
  // - 7. The port count is no part of the identity, so changing it must not matter.
  status.daysRunning = 8;
  status.portCount = 1;
  EXPECT_NO_THROW(checkSameTraderAndGame(earlier, kFile, "Mira", 7, gameIdentity(status, 13154)));
}

}  // namespace
}  // namespace orrel
