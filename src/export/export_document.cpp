#include "export/export_document.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "capture/number_format.h"
#include "base/cp437.h"
#include "gamedata/records.h"

namespace orrel {

namespace {

using Json = nlohmann::ordered_json;

// A credit figure as the capture shows it: the same whole number, as a JSON number (an integer
// while it fits 64 bits, beyond that the double itself); a value the capture cannot show as a
// number (an infinite toll) is the capture's own text, as a string.
Json shownCredits(double value) {
  if (!std::isfinite(value)) {
    return formatGroupedReal(value);
  }
  const double whole = roundToWhole(value);
  constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
  if (whole >= -kInt64Limit && whole < kInt64Limit) {
    return static_cast<std::int64_t>(whole);
  }
  return whole;
}

const char* ownerText(OwnerClass owner) {
  return owner == OwnerClass::corporate ? "corporate" : "personal";
}

// The mode the scan shows for a sector's mode word; nothing for a mode the game does not know.
const char* modeText(std::int16_t mode) {
  switch (mode) {
    case FighterMode::defensive:
      return "defensive";
    case FighterMode::toll:
      return "toll";
    case FighterMode::offensive:
      return "offensive";
    default:
      return nullptr;
  }
}

Json runObject(const ExportFacts& facts) {
  Json run;
  run["clockSeconds"] = facts.clock.clockSeconds;
  run["dayNumber"] = facts.clock.dayNumber;
  run["minuteOfDay"] = facts.clock.minuteOfDay;
  run["timestamp"] = facts.timestamp;
  run["localTime"] = facts.localTime;
  run["timeZone"] = facts.timeZone ? Json(*facts.timeZone) : Json(nullptr);
  return run;
}

Json traderObject(const ExportFacts& facts) {
  Json trader;
  trader["typedName"] = cp437ToUtf8(facts.typedName);
  trader["storedName"] = cp437ToUtf8(facts.storedName);
  trader["playerNumber"] = facts.playerNumber;
  trader["corpNumber"] = facts.corpNumber;
  return trader;
}

Json settingsObject(const StatusFigures& status) {
  Json settings;
  settings["turnsPerDay"] = status.turnsPerDay;
  settings["initialFighters"] = status.initialFighters;
  settings["initialCredits"] = status.initialCredits;
  settings["initialHolds"] = status.initialHolds;
  settings["inactiveDays"] = status.inactiveDays;
  settings["maximumPlayers"] = kMaximumPlayers;
  settings["maximumSectors"] = kSectorCount;
  settings["maximumPorts"] = kPortCount;
  settings["maximumPlanets"] = kMaximumPlanets;
  settings["planetsPerSector"] = status.planetsPerSector;
  settings["tradersPerCorp"] = status.tradersPerCorp;
  settings["shipsPerFedSector"] = status.shipsPerFedSector;
  if (status.stardockSector) {
    settings["stardockSector"] = *status.stardockSector;
  }
  settings["photonWaveSeconds"] = status.photonWaveSeconds;
  settings["localDisplayOn"] = status.localDisplayOn;
  settings["daysRunning"] = status.daysRunning;
  return settings;
}

Json universeObject(const StatusFigures& status) {
  Json universe;
  universe["ports"] = status.portCount;
  universe["netWorth"] = shownCredits(status.netWorth);
  universe["planets"] = status.planetCount;
  universe["citadelPercent"] = status.citadelPercent;
  if (const auto& row = status.tradersAndAliens) {
    universe["traders"] = row->traderCount;
    universe["goodTraderPercent"] = row->goodTraderPercent;
    universe["aliens"] = row->alienCount;
    universe["goodAlienPercent"] = row->goodAlienPercent;
  }
  universe["fighters"] = status.fighterTotal;
  universe["mines"] = status.mineTotal;
  universe["corporations"] = status.corpCount;
  return universe;
}

Json fighterScanObject(const FighterScan& scan) {
  Json sectors = Json::array();
  for (const FighterDeployment& deployment : scan.sectors) {
    Json entry;
    entry["sector"] = deployment.sector;
    entry["count"] = deployment.fighters;
    entry["owner"] = ownerText(deployment.owner);
    if (const char* mode = modeText(deployment.mode)) {
      entry["mode"] = mode;
    }
    if (deployment.toll) {
      entry["tolls"] = shownCredits(*deployment.toll);
    }
    sectors.push_back(std::move(entry));
  }
  Json object;
  object["sectors"] = std::move(sectors);
  object["totalFighters"] = scan.fighterTotal;
  // The toll total stands on the total line, which a scan whose fighters add up to 0 lacks.
  if (scan.fighterTotal != 0) {
    object["totalTolls"] = shownCredits(scan.tollTotal);
  }
  return object;
}

Json mineScanObject(const MineScan& scan) {
  Json sectors = Json::array();
  for (const MineDeployment& deployment : scan.sectors) {
    Json entry;
    entry["sector"] = deployment.sector;
    entry["count"] = deployment.mines;
    entry["owner"] = ownerText(deployment.owner);
    sectors.push_back(std::move(entry));
  }
  Json object;
  object["sectors"] = std::move(sectors);
  object["totalMines"] = scan.mineTotal;
  return object;
}

Json travelledArray(const std::vector<TravelledSector>& travelled) {
  Json sectors = Json::array();
  for (const TravelledSector& sector : travelled) {
    Json entry;
    entry["sector"] = sector.sector;
    entry["warps"] = sector.warps;
    if (sector.port != 0) {
      entry["port"] = sector.port;
    }
    sectors.push_back(std::move(entry));
  }
  return sectors;
}

Json portsArray(const std::vector<PortReport>& ports) {
  Json reports = Json::array();
  for (const PortReport& report : ports) {
    Json products = Json::array();
    for (const ProductReport& product : report.products) {
      Json entry;
      entry["stock"] = product.stock;
      entry["percentFull"] = product.percentFull;
      entry["trade"] = product.buying ? "buying" : "selling";
      products.push_back(std::move(entry));
    }
    Json entry;
    entry["sector"] = report.sector;
    entry["port"] = report.port;
    entry["products"] = std::move(products);
    reports.push_back(std::move(entry));
  }
  return reports;
}

}  // namespace

std::string exportDocument(const ExportFacts& facts) {
  Json document;
  document["formatVersion"] = kExportFormatVersion;
  document["run"] = runObject(facts);
  document["trader"] = traderObject(facts);
  document["settings"] = settingsObject(facts.status);
  document["universe"] = universeObject(facts.status);
  document["fighterScan"] = fighterScanObject(facts.fighterScan);
  document["mineScan"] = mineScanObject(facts.mineScan);
  document["avoidedSectors"] = facts.avoidedSectors;
  document["travelledSectors"] = travelledArray(facts.travelledSectors);
  document["ports"] = portsArray(facts.ports);
  // Every name is decoded to UTF-8 already; should the time-zone setting hold bytes that are not
  // UTF-8, they become U+FFFD rather than a failed export.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace orrel
