/*
 * Builds report values straight in memory, so that tests of the outputs start from known figures
 * without a game being read. The full report is filled field by field, with its totals written out
 * rather than summed, so lists and totals must be changed together. Two smaller builders make
 * single entries for tests that need only a sector or a port.
 */
#include "support/hand_made_report.h"

#include "report/make_run_report.h"

namespace orrel::testkit {

RunReport handMadeReport() {
  RunReport report;
  // This is 54,429 seconds past midnight UTC, and 15 * 3600 + 7 * 60 + 9 = 54,429. The broken-down
  // fields below state the same moment again and must change with it; tm_year counts from 1900,
  // tm_mon and tm_yday from 0.
  report.moment.clock = gameClockAt(1704467229);
  std::tm& local = report.moment.localTime;
  local.tm_year = 124;
  local.tm_mon = 0;
  local.tm_mday = 5;
  local.tm_hour = 15;
  local.tm_min = 7;
  local.tm_sec = 9;
  local.tm_wday = 5;
  local.tm_yday = 4;
  report.moment.timeZone = "UTC0";
  report.timestamp = statusTimestamp(gameCalendarTime(local));
  report.typedName = "mira";
  report.storedName = "Mira";
  report.playerNumber = 7;
  report.corpNumber = 2;

  StatusFigures& status = report.status;
  status.turnsPerDay = 100;
  status.initialFighters = 20;
  status.initialCredits = 1000;
  status.initialHolds = 15;
  status.inactiveDays = 10;
  status.planetsPerSector = 2;
  status.tradersPerCorp = 4;
  status.shipsPerFedSector = 3;
  status.stardockSector = 77;
  status.photonWaveSeconds = 0;
  status.localDisplayOn = false;
  status.daysRunning = 7;
  status.portCount = 398;
  status.netWorth = 1234567.5;
  status.planetCount = 3;
  status.citadelPercent = 33;
  status.tradersAndAliens = TradersAndAliens{3, 66, 7, 28};
  status.fighterTotal = 9088;
  status.mineTotal = 123;
  status.corpCount = 5;

  report.fighterScan.sectors = {
      {3, 1500, OwnerClass::personal, DeployedMode::defensive, {}},
      {8, 250, OwnerClass::corporate, DeployedMode::toll, 12345.5},
      {9, 5, OwnerClass::personal, {}, {}},
  };
  // 1500 + 250 + 5 from the three sectors above.
  report.fighterScan.fighterTotal = 1755;
  report.fighterScan.tollTotal = 12345.5;
  report.mineScan.sectors = {{4, 10, OwnerClass::corporate}};
  report.mineScan.mineTotal = 10;
  report.avoidedSectors = {17, 300};

  TravelledSector first;
  first.sector = 1;
  first.warps = {2, 3};
  first.warpCount = 2;
  TravelledSector second;
  second.sector = 2;
  second.port = 5;
  report.travelledSectors = {first, second};

  PortReport port;
  port.sector = 2;
  port.port = 5;
  port.products = {
      {{100, 50, false, 90, 20}, {-3, 0, true, -3, 0}, {32767, 100, false, 32000, 3276}}};
  port.lastUpdateDay = 13150;
  port.lastUpdateMinute = 905;
  report.ports = {port};
  return report;
}

TravelledSector travelledSector(int sector, const std::vector<std::int16_t>& warps,
                                std::int16_t port) {
  TravelledSector entry;
  entry.sector = static_cast<std::int16_t>(sector);
  // The count doubles as the next free slot: warps {2, 3} fill slots 0 and 1 and leave warpCount
  // at 2. The list must be no longer than entry.warps.
  for (const std::int16_t warp : warps) {
    entry.warps[static_cast<std::size_t>(entry.warpCount++)] = warp;
  }
  entry.port = port;
  return entry;
}

PortReport listedPort(int sector, const char* letters) {
  PortReport report;
  report.sector = sector;
  report.port = static_cast<std::int16_t>(sector);
  // Reads one letter for each product, so `letters` needs at least that many; whatever is not 'B'
  // counts as selling.
  for (std::size_t k = 0; k < report.products.size(); ++k) {
    report.products[k].buying = letters[k] == 'B';
  }
  return report;
}

}  // namespace orrel::testkit
