#include "capture/status_screen.h"

#include <string>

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

  capture.writeCaptureLine("Command [TL=00:01:00] (?=Help)? V\n");
  capture.writeCaptureLine("         Kelvaro Game Configuration and Status\n\n");
  capture.startPiece()
      .text(" Initial Turns per day ")
      .decimal(figures.turnsPerDay)
      .text(", fighters ")
      .decimal(figures.initialFighters)
      .text(", credits ")
      .decimal(figures.initialCredits)
      .text(", holds ")
      .decimal(figures.initialHolds)
      .text(".\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" Inactive players will be deleted after ")
      .decimal(figures.inactiveDays)
      .text(" days.\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" Maximum players ")
      .decimal(kMaximumPlayers)
      .text(", sectors ")
      .decimal(kSectorCount)
      .text(", ports ")
      .decimal(kPortCount)
      .text(", planets ")
      .decimal(kMaximumPlanets)
      .text(".\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" The Maximum number of Planets per sector: ")
      .decimal(figures.planetsPerSector)
      .text(", Traders on a Corp: ")
      .decimal(figures.tradersPerCorp)
      .text(",\n");
  capture.writeCaptureLine();

  if (figures.shipsPerFedSector == 0) {
    capture.writeCaptureLine("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.startPiece()
        .text("                Ships per FedSpace Sector: ")
        .decimal(figures.shipsPerFedSector)
        .text(".\n\n");
    capture.writeCaptureLine();
  }
  if (figures.stardockSector) {
    capture.startPiece()
        .text("         The StarDock is located in sector ")
        .decimal(*figures.stardockSector)
        .text(".\n");
    capture.writeCaptureLine();
  }
  if (figures.photonWaveSeconds == 0) {
    capture.writeCaptureLine("         Photon Missiles are disabled.\n");
  } else {
    capture.startPiece()
        .text("         Photon Missile Wave duration is ")
        .decimal(figures.photonWaveSeconds)
        .text(" seconds.\n");
    capture.writeCaptureLine();
  }
  capture.writeCaptureLine("         Ver# 1.03d running under SOMETHING\n");
  capture.writeCaptureLine(figures.localDisplayOn
                               ? "         The local display is ON at all times.\n"
                               : "         The local display is OFF AT ALL TIMES.\n");
  capture.startPiece()
      .text("         This game has been running for ")
      .decimal(figures.daysRunning)
      .text(" days.\n\n");
  capture.writeCaptureLine();

  capture.writeCaptureLine(formatGameTimestamp(kTimestampLineRoom,
                                               std::string("-=-=-=-  Current Stats for ")
                                                   .append(kStatusTimestampFormat)
                                                   .append(" -=-=-=-\n\n"),
                                               calendarTime));

  capture.startPiece()
      .text(" ")
      .decimal(figures.portCount)
      .text(" ports are open for business and have a net worth of ")
      .groupedReal(figures.netWorth)
      .text(".\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" ")
      .decimal(figures.planetCount)
      .text(" planets exist in the universe, ")
      .decimal(figures.citadelPercent)
      .text("% have Citadels.\n");
  capture.writeCaptureLine();
  if (const auto& row = figures.tradersAndAliens) {
    capture.startPiece()
        .text(" ")
        .decimal(row->traderCount)
        .text(" Traders (")
        .decimal(row->goodTraderPercent)
        .text("% Good) and ")
        .decimal(row->alienCount)
        .text(" Aliens (")
        .decimal(row->goodAlienPercent)
        .text("% Good) are active in the game.\n");
    capture.writeCaptureLine();
  }
  capture.startPiece()
      .text(" ")
      .grouped(figures.fighterTotal)
      .text(" Fighters and ")
      .grouped(figures.mineTotal)
      .text(" Mines are in use throughout the Universe.\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" ")
      .decimal(figures.corpCount)
      .text(" Corporations are in business.\n\n");
  capture.writeCaptureLine();
}

}  // namespace orrel
