#include "capture/status_screen.h"

#include "gamedata/records.h"

namespace orrel {

void writeStatusScreen(CaptureChannel& capture, const StatusFigures& figures,
                       std::string_view timestamp) {
  capture.writeLiteral("Command [TL=00:01:00] (?=Help)? V\n");
  capture.writeLiteral("         Kelvaro Game Configuration and Status\n\n");
  capture.newPiece()
      .text(" Initial Turns per day ")
      .decimal(figures.turnsPerDay)
      .text(", fighters ")
      .decimal(figures.initialFighters)
      .text(", credits ")
      .decimal(figures.initialCredits)
      .text(", holds ")
      .decimal(figures.initialHolds)
      .text(".\n");
  capture.writePiece();
  capture.newPiece()
      .text(" Inactive players will be deleted after ")
      .decimal(figures.inactiveDays)
      .text(" days.\n");
  capture.writePiece();
  capture.newPiece()
      .text(" Maximum players ")
      .decimal(kMaximumPlayers)
      .text(", sectors ")
      .decimal(kSectorCount)
      .text(", ports ")
      .decimal(kPortCount)
      .text(", planets ")
      .decimal(kMaximumPlanets)
      .text(".\n");
  capture.writePiece();
  capture.newPiece()
      .text(" The Maximum number of Planets per sector: ")
      .decimal(figures.planetsPerSector)
      .text(", Traders on a Corp: ")
      .decimal(figures.tradersPerCorp)
      .text(",\n");
  capture.writePiece();

  if (figures.shipsPerFedSector == 0) {
    capture.writeLiteral("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.newPiece()
        .text("                Ships per FedSpace Sector: ")
        .decimal(figures.shipsPerFedSector)
        .text(".\n\n");
    capture.writePiece();
  }
  if (figures.stardockSector) {
    capture.newPiece()
        .text("         The StarDock is located in sector ")
        .decimal(*figures.stardockSector)
        .text(".\n");
    capture.writePiece();
  }
  if (figures.photonWaveSeconds == 0) {
    capture.writeLiteral("         Photon Missiles are disabled.\n");
  } else {
    capture.newPiece()
        .text("         Photon Missile Wave duration is ")
        .decimal(figures.photonWaveSeconds)
        .text(" seconds.\n");
    capture.writePiece();
  }
  capture.writeLiteral("         Ver# 1.03d running under SOMETHING\n");
  capture.writeLiteral(figures.localDisplayOn
                           ? "         The local display is ON at all times.\n"
                           : "         The local display is OFF AT ALL TIMES.\n");
  capture.newPiece()
      .text("         This game has been running for ")
      .decimal(figures.daysRunning)
      .text(" days.\n\n");
  capture.writePiece();

  capture.newPiece().text("-=-=-=-  Current Stats for ").text(timestamp).text(" -=-=-=-\n\n");
  capture.writePiece();

  capture.newPiece()
      .text(" ")
      .decimal(figures.portCount)
      .text(" ports are open for business and have a net worth of ")
      .groupedReal(figures.netWorth)
      .text(".\n");
  capture.writePiece();
  capture.newPiece()
      .text(" ")
      .decimal(figures.planetCount)
      .text(" planets exist in the universe, ")
      .decimal(figures.citadelPercent)
      .text("% have Citadels.\n");
  capture.writePiece();
  if (const auto& row = figures.tradersAndAliens) {
    capture.newPiece()
        .text(" ")
        .decimal(row->traderCount)
        .text(" Traders (")
        .decimal(row->goodTraderPercent)
        .text("% Good) and ")
        .decimal(row->alienCount)
        .text(" Aliens (")
        .decimal(row->goodAlienPercent)
        .text("% Good) are active in the game.\n");
    capture.writePiece();
  }
  capture.newPiece()
      .text(" ")
      .grouped(figures.fighterTotal)
      .text(" Fighters and ")
      .grouped(figures.mineTotal)
      .text(" Mines are in use throughout the Universe.\n");
  capture.writePiece();
  capture.newPiece()
      .text(" ")
      .decimal(figures.corpCount)
      .text(" Corporations are in business.\n\n");
  capture.writePiece();
}

}  // namespace orrel
