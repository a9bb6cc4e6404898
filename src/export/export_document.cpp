/*
 * Turns a finished run report into one JSON document. exportDocument opens the root object, calls
 * one writer per section, and closes it; the sections share a JsonWriter that appends to a single
 * string, so the order of the calls is the order of the keys. Each section writes its own key
 * before its value and must close what it opens. Optional figures mostly drop their key when
 * absent, and credit sums go through writeCredits to agree with the capture.
 */
#include "export/export_document.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/number_format.h"
#include "export/json_writer.h"
#include "export/local_time.h"
#include "gamedata/records.h"
#include "report/warp_facts.h"

namespace orrel {

namespace {

// A credit figure as the capture shows it: the same whole number, as a JSON number (an integer
// while it fits 64 bits, beyond that the double itself); a value the capture cannot show as a
// number (an infinite toll) is the capture's own text, as a string.
void writeCredits(JsonWriter& json, double value) {
  // JSON has no number for infinity or NaN, so the text form is the way to keep them.
  if (!std::isfinite(value)) {
    json.string(formatGroupedReal(value));
    return;
  }
  const double whole = roundToWhole(value);
  constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
  // The lower bound is included and the upper is not, because -2^63 fits in 64 signed bits and
  // 2^63 does not. The test must come before the cast, which is undefined for a double out of
  // range. 12345.0 goes out as the integer 12345, while 1e19 takes the other branch.
  if (whole >= -kInt64Limit && whole < kInt64Limit) {
    json.integer(static_cast<std::int64_t>(whole));
  } else {
    json.floating(whole);
  }
}

void writeRun(JsonWriter& json, const RunReport& report) {
  const RunMoment& moment = report.moment;
  json.key("run").beginObject();
  json.key("clockSeconds").integer(moment.clock.clockSeconds);
  json.key("dayNumber").integer(moment.clock.dayNumber);
  json.key("minuteOfDay").integer(moment.clock.minuteOfDay);
  json.key("timestamp").string(report.timestamp);
  json.key("localTime").string(isoLocalTime(moment.localTime, moment.clock.clockSeconds));
  json.key("timeZone");
  // The key has already been written, so an unknown zone needs an explicit null to complete the
  // pair.
  if (moment.timeZone) {
    json.string(*moment.timeZone);
  } else {
    json.null();
  }
  json.endObject();
}

void writeTrader(JsonWriter& json, const RunReport& report) {
  json.key("trader").beginObject();
  json.key("typedName").string(report.typedName);
  json.key("storedName").string(report.storedName);
  json.key("playerNumber").integer(report.playerNumber);
  json.key("corpNumber").integer(report.corpNumber);
  json.endObject();
}

void writeSettings(JsonWriter& json, const StatusFigures& status) {
  json.key("settings").beginObject();
  json.key("turnsPerDay").integer(status.turnsPerDay);
  json.key("initialFighters").integer(status.initialFighters);
  json.key("initialCredits").integer(status.initialCredits);
  json.key("initialHolds").integer(status.initialHolds);
  json.key("inactiveDays").integer(status.inactiveDays);
  // The four maxima are constants of the program and not figures of the run, so they are the same
  // in each export.
  json.key("maximumPlayers").integer(kMaximumPlayers);
  json.key("maximumSectors").integer(kSectorCount);
  json.key("maximumPorts").integer(kPortCount);
  json.key("maximumPlanets").integer(kMaximumPlanets);
  json.key("planetsPerSector").integer(status.planetsPerSector);
  json.key("tradersPerCorp").integer(status.tradersPerCorp);
  json.key("shipsPerFedSector").integer(status.shipsPerFedSector);
  // Without a known sector the key is left out, unlike timeZone, which is written as null.
  if (status.stardockSector) {
    json.key("stardockSector").integer(*status.stardockSector);
  }
  json.key("photonWaveSeconds").integer(status.photonWaveSeconds);
  json.key("localDisplayOn").boolean(status.localDisplayOn);
  json.key("daysRunning").integer(status.daysRunning);
  json.endObject();
}

void writeUniverse(JsonWriter& json, const StatusFigures& status) {
  json.key("universe").beginObject();
  json.key("ports").integer(status.portCount);
  json.key("netWorth");
  // Writes the value alone, so the key has to be in place already.
  writeCredits(json, status.netWorth);
  json.key("planets").integer(status.planetCount);
  json.key("citadelPercent").integer(status.citadelPercent);
  // The four figures form one optional row: they are either all present or all missing from the
  // document.
  if (const auto& row = status.tradersAndAliens) {
    json.key("traders").integer(row->traderCount);
    json.key("goodTraderPercent").integer(row->goodTraderPercent);
    json.key("aliens").integer(row->alienCount);
    json.key("goodAlienPercent").integer(row->goodAlienPercent);
  }
  json.key("fighters").integer(status.fighterTotal);
  json.key("mines").integer(status.mineTotal);
  json.key("corporations").integer(status.corpCount);
  json.endObject();
}

void writeFighterScan(JsonWriter& json, const FighterScan& scan) {
  json.key("fighterScan").beginObject();
  json.key("sectors").beginArray();
  for (const FighterDeployment& deployment : scan.sectors) {
    json.beginObject();
    json.key("sector").integer(deployment.sector);
    json.key("count").integer(deployment.fighters);
    json.key("owner").string(ownerWord(deployment.owner));
    // An unknown mode leaves its key out, as the capture leaves its column empty.
    if (deployment.mode) {
      json.key("mode").string(keyOf(*deployment.mode));
    }
    // Depends on the toll alone. The capture shows a toll only beside the toll mode, whereas here
    // it is written whenever the deployment has one.
    if (deployment.toll) {
      json.key("tolls");
      writeCredits(json, *deployment.toll);
    }
    json.endObject();
  }
  json.endArray();
  json.key("totalFighters").integer(scan.fighterTotal);
  // Uses the same test as the capture's total line, so totalTolls appears exactly when the capture
  // prints a sum. The fighter count above is written either way.
  if (hasTotalLine(scan)) {
    json.key("totalTolls");
    writeCredits(json, scan.tollTotal);
  }
  json.endObject();
}

void writeMineScan(JsonWriter& json, const MineScan& scan) {
  json.key("mineScan").beginObject();
  json.key("sectors").beginArray();
  for (const MineDeployment& deployment : scan.sectors) {
    json.beginObject();
    json.key("sector").integer(deployment.sector);
    json.key("count").integer(deployment.mines);
    json.key("owner").string(ownerWord(deployment.owner));
    json.endObject();
  }
  json.endArray();
  // Written even when it is 0, where the capture has a sentence in place of the total.
  json.key("totalMines").integer(scan.mineTotal);
  json.endObject();
}

void writeAvoidedSectors(JsonWriter& json, const std::vector<int>& avoided) {
  json.key("avoidedSectors").beginArray();
  for (const int sector : avoided) {
    json.integer(sector);
  }
  json.endArray();
}

// Relies on space having been worked out from this same list: entry k of warpStates belongs to
// entry k of travelled, so reordering or filtering one of them alone would attach states to the
// wrong sector.
void writeTravelledSectors(JsonWriter& json, const std::vector<TravelledSector>& travelled,
                           const KnownSpace& space) {
  json.key("travelledSectors").beginArray();
  for (std::size_t k = 0; k < travelled.size(); ++k) {
    const TravelledSector& sector = travelled[k];
    json.beginObject();
    json.key("sector").integer(sector.sector);
    json.key("warps").beginArray();
    // Takes the shortened warp list that the capture prints, so the stored words from the first 0
    // on do not appear.
    for (const std::int16_t warp : sector.shownWarps()) {
      json.integer(warp);
    }
    json.endArray();
    json.key("warpStates").beginArray();
    for (const WarpState state : space.warpStates[k]) {
      json.string(keyOf(state));
    }
    json.endArray();
    // 0 stands for no port. The number comes from the sector's own record, so it may appear here
    // for a port that the ports section does not list.
    if (sector.port != 0) {
      json.key("port").integer(sector.port);
    }
    json.endObject();
  }
  json.endArray();
}

void writePorts(JsonWriter& json, const std::vector<PortReport>& ports) {
  json.key("ports").beginArray();
  for (const PortReport& report : ports) {
    json.beginObject();
    json.key("sector").integer(report.sector);
    json.key("port").integer(report.port);
    json.key("products").beginArray();
    // Products carry no name or number, so their position in the array is what identifies them.
    for (const ProductReport& product : report.products) {
      json.beginObject();
      json.key("stock").integer(product.stock);
      json.key("percentFull").integer(product.percentFull);
      json.key("trade").string(tradeKey(product.buying));
      // Stock is the figure the capture lists; storedStock and lastUpdate are exported beside it,
      // so a reader can tell the listed amount from the recorded one.
      json.key("storedStock").integer(product.storedStock);
      json.key("capacityTens").integer(product.capacityTens);
      json.endObject();
    }
    json.endArray();
    json.key("lastUpdate").beginObject();
    json.key("dayNumber").integer(report.lastUpdateDay);
    json.key("minuteOfDay").integer(report.lastUpdateMinute);
    json.endObject();
    json.endObject();
  }
  json.endArray();
}

void writeTradePairs(JsonWriter& json, const std::vector<TradePair>& pairs) {
  // Writes just the array, so each call has to follow the key it belongs to.
  const auto products = [&json](const std::vector<int>& sold) {
    json.beginArray();
    for (const int product : sold) {
      json.integer(product);
    }
    json.endArray();
  };
  json.key("tradePairs").beginArray();
  for (const TradePair& pair : pairs) {
    json.beginObject();
    // The order in this array matters: firstSells describes the first sector in it and secondSells
    // the second.
    json.key("sectors")
        .beginArray()
        .integer(pair.firstSector)
        .integer(pair.secondSector)
        .endArray();
    json.key("firstSells");
    products(pair.firstSells);
    json.key("secondSells");
    products(pair.secondSells);
    json.key("volume").integer(pair.volume);
    json.key("rank").integer(pair.rank);
    json.endObject();
  }
  json.endArray();
}

void writeExploration(JsonWriter& json, const Exploration& exploration) {
  json.key("exploration").beginObject();
  json.key("travelled").integer(exploration.travelled);
  // A count only; the frontier below is the one part of this section that names its sectors.
  json.key("knownOnlyAsWarpEnd").integer(exploration.knownOnlyAsWarpEnd);
  json.key("frontier").beginArray();
  for (const int sector : exploration.frontier) {
    json.integer(sector);
  }
  json.endArray();
  json.endObject();
}

}  // namespace

std::string exportDocument(const RunReport& report) {
  // Fetched once and used for three sections, so the warp states, trade pairs and exploration
  // figures come from the same facts.
  const WarpFacts& warps = warpFacts(report);
  std::string text;
  // The writer appends to text, so text has to be declared first and must outlive it.
  JsonWriter json(text);
  json.beginObject();
  json.key("formatVersion").integer(kExportFormatVersion);
  writeRun(json, report);
  writeTrader(json, report);
  writeSettings(json, report.status);
  writeUniverse(json, report.status);
  writeFighterScan(json, report.fighterScan);
  writeMineScan(json, report.mineScan);
  writeAvoidedSectors(json, report.avoidedSectors);
  writeTravelledSectors(json, report.travelledSectors, warps.space);
  writePorts(json, report.ports);
  writeTradePairs(json, warps.tradePairs);
  writeExploration(json, warps.space.exploration);
  json.endObject();
  // Added to the string directly, once the root object is closed, because the line feed is not
  // part of the JSON value.
  text += '\n';
  return text;
}

}  // namespace orrel
