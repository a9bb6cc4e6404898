/*
 * Checks the change lines from end to end: a hand-made report is written out as an export and
 * parsed back, a copy of the report is edited, and the two are compared and worded. Most
 * expectations are whole lists of lines, so a line too many, a missing one or a wrong order fails
 * as well. The later tests cover an export without the ports' stored state and the sector kept
 * with each entry.
 */
#include "run/change_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "export/export_document.h"
#include "report/make_run_report.h"
#include "support/hand_made_report.h"

namespace orrel {
namespace {

// The hand-made report as an export read back, and the lines of what an edit of it changes.
// The report: Mira's fighters in sectors 3 (1500, personal, defensive), 8 (250, corporate,
// toll, 12,345.5 in tolls) and 9 (5, personal, no mode known); 10 corporate mines in sector 4;
// sectors 17 and 300 avoided; sector 1 travelled with warps to 2 and 3, sector 2 travelled
// without warps and with port 5 (selling, buying, selling: 100, -3 and 32767 now; 90, -3 and
// 32000 stored, last updated on day 13150 at minute 905).
std::vector<std::string> linesAfter(const std::function<void(RunReport&)>& edit,
                                    const std::string& earlierText = {}) {
  // The earlier side goes through the export's text and back, so the lines also depend on the
  // export keeping what the comparison needs. A given earlierText takes the place of the unedited
  // report's export.
  const RunReport then = testkit::handMadeReport();
  const EarlierExport earlier =
      parseEarlierExport(earlierText.empty() ? exportDocument(then) : earlierText, "daily.json");
  RunReport now = then;
  edit(now);
  std::vector<std::string> lines;
  for (const ChangeEntry& entry : changeEntries(changesSince(earlier, now), earlier)) {
    lines.push_back(entry.text);
  }
  return lines;
}

using Lines = std::vector<std::string>;

// Holds the timestamp of the hand-made report, the earlier side, and not that of the edited one.
const char* const kNothing = "nothing changed since 03:07:09 PM Tue Jan 05, 2036";

TEST(ChangeLines, EachKindOfChangeAsWorkedOutByHand) {
  // Picks a deployment by its place in the scan, not by its sector: 0 is sector 3 and 1 is sector
  // 8.
  const auto deployment = [](RunReport& r, std::size_t k) -> FighterDeployment& {
    return r.fighterScan.sectors[k];
  };
  const struct {
    const char* what;
    std::function<void(RunReport&)> edit;
    Lines lines;
  } cases[] = {
      {"nothing", [](RunReport&) {}, {kNothing}},
      {"an hour later, regeneration only",
       [](RunReport& r) {
         // The clock moves on by 3600 seconds and the listed stock grows from 100 to 104, but the
         // stored stock and the last update stay as they were, so this is no trade.
         r.moment.clock = gameClockAt(r.moment.clock.clockSeconds + 3600);
         r.timestamp = "04:07:09 PM Tue Jan 05, 2036";
         r.ports[0].products[0].stock = 104;
         r.ports[0].products[0].percentFull = 52;
       },
       {kNothing}},
      {"fighters lost",
       [&](RunReport& r) {
         // The scan keeps its total apart from its sectors, so each edit adjusts both: 1500 + 250
         // + 5 = 1755, less 300 leaves 1455.
         deployment(r, 0).fighters = 1200;
         r.fighterScan.fighterTotal -= 300;
       },
       {"fighters 3 changed 1500 personal defensive -> 1200 personal defensive (-300)",
        "fighters total 1755 -> 1455 (-300)"}},
      {"fighters deployed",
       [](RunReport& r) {
         // Appended at the end, which keeps the sectors ascending; the empty last field means no
         // tolls.
         r.fighterScan.sectors.push_back(
             {600, 10, OwnerClass::corporate, DeployedMode::offensive, {}});
         r.fighterScan.fighterTotal += 10;
       },
       {"fighters 600 new 10 corporate offensive (+10)", "fighters total 1755 -> 1765 (+10)"}},
      {"fighters destroyed",
       [](RunReport& r) {
         // The last deployment is the one in sector 9, whose mode is not known, so its line also
         // shows the word "unknown".
         r.fighterScan.sectors.pop_back();
         r.fighterScan.fighterTotal -= 5;
       },
       {"fighters 9 gone 5 personal unknown (-5)", "fighters total 1755 -> 1750 (-5)"}},
      {"fighters handed to the corporation and set offensive",
       [&](RunReport& r) {
         // The count stays at 1500: a new owner or mode is a change in itself, and the total line
         // still follows it.
         deployment(r, 0).owner = OwnerClass::corporate;
         deployment(r, 0).mode = DeployedMode::offensive;
       },
       {"fighters 3 changed 1500 personal defensive -> 1500 corporate offensive (+0)",
        "fighters total 1755 -> 1755 (+0)"}},
      {"mines swept, laid and gone",
       [](RunReport& r) {
         // Replacing the whole list gives a changed and a new sector at once: 10 mines become 7,
         // 20 are laid, and the total is 27.
         r.mineScan.sectors = {{4, 7, OwnerClass::corporate}, {5, 20, OwnerClass::personal}};
         r.mineScan.mineTotal = 27;
       },
       {"mines 4 changed 10 corporate -> 7 corporate (-3)", "mines 5 new 20 personal (+20)",
        "mines total 10 -> 27 (+17)"}},
      {"mines all gone",
       [](RunReport& r) {
         r.mineScan.sectors.clear();
         r.mineScan.mineTotal = 0;
       },
       {"mines 4 gone 10 corporate (-10)", "mines total 10 -> 0 (-10)"}},
      {"tolls collected",
       [&](RunReport& r) {
         deployment(r, 1).toll = 13000.25;
         r.fighterScan.tollTotal = 13000.25;
       },
       {"tolls 8 collected 12346 -> 13000 (+654)", "tolls total 12346 -> 13000 (+654)"}},
      {"tolls taken in",
       [&](RunReport& r) {
         // A deployment without tolls counts as 0, so the amount falls and the line says
         // "changed", not "collected".
         deployment(r, 1).toll.reset();
         r.fighterScan.tollTotal = 0;
       },
       {"tolls 8 changed 12346 -> 0 (-12346)", "tolls total 12346 -> 0 (-12346)"}},
      {"tolls beyond any number",
       [&](RunReport& r) {
         // An infinite amount is printed as "inf", and neither line carries a gain.
         deployment(r, 1).toll = std::numeric_limits<double>::infinity();
         r.fighterScan.tollTotal = std::numeric_limits<double>::infinity();
       },
       {"tolls 8 collected 12346 -> inf", "tolls total 12346 -> inf"}},
      {"a port traded",
       [](RunReport& r) {
         // Here the stored stock falls from 90 to 80 and the update minute moves from 905 to 907,
         // which marks a trade; the line still shows the listed stocks, 100 and 90.
         r.ports[0].products[0].storedStock = 80;
         r.ports[0].products[0].stock = 90;
         r.ports[0].lastUpdateMinute = 907;
       },
       {"port 2 traded SBS 100 -3 32767 -> 90 -3 32767"}},
      {"a port updated without a change of stock",
       [](RunReport& r) { r.ports[0].lastUpdateDay = 13153; },
       {"port 2 traded SBS 100 -3 32767 -> 100 -3 32767"}},
      {"a port no longer listed",
       [](RunReport& r) { r.ports.clear(); },
       {"port 2 gone SBS 100 -3 32767"}},
      {"another port in the sector",
       [](RunReport& r) { r.ports[0].port = 6; },
       {"port 2 gone SBS 100 -3 32767", "port 2 new SBS 100 -3 32767"}},
      {"a sector travelled",
       [](RunReport& r) {
         // Sector 3 was the whole frontier, known only from sector 1's warp. Once it is travelled
         // and leads back to 1, the return is known in both directions and the frontier is empty.
         TravelledSector third;
         third.sector = 3;
         third.warps = {1};
         third.warpCount = 1;
         r.travelledSectors.push_back(third);
       },
       {"travelled 3 new", "warp 1 to 3 changed return unknown -> both ways",
        "warp 3 to 1 new both ways", "frontier total 1 -> 0 (-1)"}},
      {"a sector no longer travelled",
       [](RunReport& r) {
         // Sector 2 goes together with its port. Sector 1 still leads there, so 2 joins 3 on the
         // frontier, and whether a warp leads back is unknown again.
         r.travelledSectors.pop_back();
         r.ports.clear();
       },
       {"port 2 gone SBS 100 -3 32767", "travelled 2 gone",
        "warp 1 to 2 changed one way -> return unknown", "frontier total 1 -> 2 (+1)"}},
      {"a warp listed anew",
       [](RunReport& r) {
         // 1234 lies beyond the last sector, 1000: the warp is listed as new, yet no frontier line
         // is expected for it.
         r.travelledSectors[0].warps = {2, 3, 1234};
         r.travelledSectors[0].warpCount = 3;
       },
       {"warp 1 to 1234 new return unknown"}},
      {"avoids set and cleared",
       [](RunReport& r) {
         // 300 is on both lists and gives no line; 5 comes before 17 because the changes go by
         // sector, not additions first.
         r.avoidedSectors = {5, 300};
       },
       {"avoided 5 added", "avoided 17 removed"}},
      {"a trade pair opened",
       [](RunReport& r) {
         // A pair needs the way back as well as matching ports, so sector 2 now leads to 1. Port 9
         // buys the first product and sells the second, while sector 2's port does the reverse.
         r.travelledSectors[1].warps = {1};
         r.travelledSectors[1].warpCount = 1;
         PortReport first;
         first.sector = 1;
         first.port = 9;
         first.products = {{{7, 1, true}, {2000, 50, false}, {5, 1, false}}};
         // Inserted in front, so that the ports stay in ascending order of sector.
         r.ports.insert(r.ports.begin(), first);
       },
       {"port 1 new BSS 7 2000 5", "warp 1 to 2 changed one way -> both ways",
        "warp 2 to 1 new both ways", "pair 1 and 2 new rank 1"}},
  };
  for (const auto& c : cases) {
    // The case's name is printed on a failure, as all cases share this one check.
    EXPECT_EQ(linesAfter(c.edit), c.lines) << c.what;
  }
}

// An export from before the ports' stored state: everything else is compared, and the first
// line says what could not be.
TEST(ChangeLines, AnOlderExportSaysWhatItCouldNotCompare) {
  // Dropping "lastUpdate" from each port turns a present export into one without the stored state.
  nlohmann::json document = nlohmann::json::parse(exportDocument(testkit::handMadeReport()));
  for (auto& port : document["ports"]) {
    port.erase("lastUpdate");
  }
  const std::string older = document.dump();
  // A stored stock of 0 would count as a trade against a full export; here it must go unreported,
  // with the note standing before the line for no changes.
  EXPECT_EQ(linesAfter([](RunReport& r) { r.ports[0].products[0].storedStock = 0; }, older),
            (Lines{kPortTradesNotCompared, kNothing}));
  // The note does not end the list: changes of other kinds still follow it.
  EXPECT_EQ(linesAfter([](RunReport& r) { r.avoidedSectors.clear(); }, older),
            (Lines{kPortTradesNotCompared, "avoided 17 removed", "avoided 300 removed"}));
}

// The lines' sectors are what the page rings: each change's own, a warp's start, a pair's
// first sector, and none for a total or a line about the whole.
TEST(ChangeLines, EachEntryNamesItsSector) {
  const RunReport then = testkit::handMadeReport();
  const EarlierExport earlier = parseEarlierExport(exportDocument(then), "daily.json");
  RunReport now = then;
  now.fighterScan.sectors.pop_back();
  now.fighterScan.fighterTotal -= 5;
  now.avoidedSectors = {17};
  const std::vector<ChangeEntry> entries = changeEntries(changesSince(earlier, now), earlier);
  // Three entries come of the edits: the fighters gone from sector 9, their total with sector 0,
  // and the avoid removed from 300. Sector 17 stays avoided and gives none.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].sector, 9);
  EXPECT_EQ(entries[1].sector, 0);
  EXPECT_EQ(entries[2].sector, 300);
}

}  // namespace
}  // namespace orrel
