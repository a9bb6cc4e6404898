#include "capture/status_screen.h"

#include <string>

#include "base/text_format.h"
#include "capture/number_format.h"
#include "capture/status_figures.h"
#include "gamedata/records.h"

namespace orrel {

std::string statusTimestamp(const GameCalendarTime& calendarTime) {
  return formatGameTimestamp(kTimestampLineRoom, kStatusTimestampFormat, calendarTime);
}

void writeStatusScreen(CaptureChannel& capture, const SettingsBytes& settings,
                       const UniverseStats& stats, std::int16_t dayNumber,
                       const GameCalendarTime& calendarTime) {
  const StatusFigures figures = statusFigures(settings, stats, dayNumber);
  // A 16-bit figure widened for a "%d" field.
  const auto d = [](std::int16_t value) { return static_cast<int>(value); };

  capture.writeCaptureLine("Command [TL=00:01:00] (?=Help)? V\n");
  capture.writeCaptureLine("         Kelvaro Game Configuration and Status\n\n");
  capture.writeCaptureLine(formatText(
      " Initial Turns per day %d, fighters %d, credits %d, holds %d.\n", d(figures.turnsPerDay),
      d(figures.initialFighters), d(figures.initialCredits), d(figures.initialHolds)));
  capture.writeCaptureLine(
      formatText(" Inactive players will be deleted after %d days.\n", d(figures.inactiveDays)));
  capture.writeCaptureLine(formatText(" Maximum players %d, sectors %d, ports %d, planets %d.\n",
                                      kMaximumPlayers, kSectorCount, kPortCount, kMaximumPlanets));
  capture.writeCaptureLine(
      formatText(" The Maximum number of Planets per sector: %d, Traders on a Corp: %d,\n",
                 d(figures.planetsPerSector), d(figures.tradersPerCorp)));

  if (figures.shipsPerFedSector == 0) {
    capture.writeCaptureLine("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.writeCaptureLine(formatText("                Ships per FedSpace Sector: %d.\n\n",
                                        d(figures.shipsPerFedSector)));
  }
  if (figures.stardockSector) {
    capture.writeCaptureLine(
        formatText("         The StarDock is located in sector %d.\n", d(*figures.stardockSector)));
  }
  if (figures.photonWaveSeconds == 0) {
    capture.writeCaptureLine("         Photon Missiles are disabled.\n");
  } else {
    capture.writeCaptureLine(formatText("         Photon Missile Wave duration is %d seconds.\n",
                                        d(figures.photonWaveSeconds)));
  }
  capture.writeCaptureLine("         Ver# 1.03d running under SOMETHING\n");
  capture.writeCaptureLine(figures.localDisplayOn
                               ? "         The local display is ON at all times.\n"
                               : "         The local display is OFF AT ALL TIMES.\n");
  capture.writeCaptureLine(
      formatText("         This game has been running for %d days.\n\n", d(figures.daysRunning)));

  capture.writeCaptureLine(formatGameTimestamp(kTimestampLineRoom,
                                               std::string("-=-=-=-  Current Stats for ")
                                                   .append(kStatusTimestampFormat)
                                                   .append(" -=-=-=-\n\n"),
                                               calendarTime));

  std::string ports =
      formatText(" %d ports are open for business and have a net worth of ", d(figures.portCount));
  ports.append(formatGroupedReal(figures.netWorth)).append(".\n");
  capture.writeCaptureLine(ports);
  capture.writeCaptureLine(formatText(" %d planets exist in the universe, %d%% have Citadels.\n",
                                      d(figures.planetCount), figures.citadelPercent));
  if (const auto& row = figures.tradersAndAliens) {
    capture.writeCaptureLine(formatText(
        " %d Traders (%d%% Good) and %d Aliens (%d%% Good) are active in the game.\n",
        d(row->traderCount), row->goodTraderPercent, d(row->alienCount), row->goodAlienPercent));
  }
  std::string inUse = " ";
  inUse.append(formatGrouped(figures.fighterTotal))
      .append(" Fighters and ")
      .append(formatGrouped(figures.mineTotal))
      .append(" Mines are in use throughout the Universe.\n");
  capture.writeCaptureLine(inUse);
  capture.writeCaptureLine(
      formatText(" %d Corporations are in business.\n\n", d(figures.corpCount)));
}

}  // namespace orrel
