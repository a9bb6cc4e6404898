/*
 * Lays out ready-made figures as the text of the status screen: first the game's settings, then
 * the current state of the universe under a heading with the timestamp. Percentages, day counts
 * and optional rows are settled before they arrive here, so this code only picks the wording, the
 * number style and the rows to leave out. The order of the calls is the order of the rows, and
 * each call writes one piece.
 */
#include "capture/status_screen.h"

#include "gamedata/records.h"

namespace orrel {

namespace {

// The game's configuration, one piece a line (a line and the blank one after it together).
void writeConfiguration(CaptureChannel& capture, const StatusFigures& f) {
  capture.writeLiteral("Command [TL=00:01:00] (?=Help)? V\n");
  capture.writeLiteral("         Kelvaro Game Configuration and Status\n\n");
  capture.write([&f](CapturePiece& piece) {
    piece.text(" Initial Turns per day ")
        .decimal(f.turnsPerDay)
        .text(", fighters ")
        .decimal(f.initialFighters)
        .text(", credits ")
        .decimal(f.initialCredits)
        .text(", holds ")
        .decimal(f.initialHolds)
        .text(".\n");
  });
  capture.write([&f](CapturePiece& piece) {
    piece.text(" Inactive players will be deleted after ").decimal(f.inactiveDays).text(" days.\n");
  });
  // These limits are constants of the game and not settings, so the lambda needs no figures.
  capture.write([](CapturePiece& piece) {
    piece.text(" Maximum players ")
        .decimal(kMaximumPlayers)
        .text(", sectors ")
        .decimal(kSectorCount)
        .text(", ports ")
        .decimal(kPortCount)
        .text(", planets ")
        .decimal(kMaximumPlanets)
        .text(".\n");
  });
  // The sentence ends in a comma because the FedSpace row goes on with it, whichever wording is
  // chosen there.
  capture.write([&f](CapturePiece& piece) {
    piece.text(" The Maximum number of Planets per sector: ")
        .decimal(f.planetsPerSector)
        .text(", Traders on a Corp: ")
        .decimal(f.tradersPerCorp)
        .text(",\n");
  });
  // Zero gets a sentence of its own. Both wordings end with the blank line that closes this block.
  if (f.shipsPerFedSector == 0) {
    capture.writeLiteral("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.write([&f](CapturePiece& piece) {
      piece.text("                Ships per FedSpace Sector: ")
          .decimal(f.shipsPerFedSector)
          .text(".\n\n");
    });
  }
  // Without a StarDock sector the row is left out entirely; no other wording takes its place.
  if (f.stardockSector) {
    capture.write([&f](CapturePiece& piece) {
      piece.text("         The StarDock is located in sector ")
          .decimal(*f.stardockSector)
          .text(".\n");
    });
  }
  // Only zero reads as disabled; any other value is shown as the duration.
  if (f.photonWaveSeconds == 0) {
    capture.writeLiteral("         Photon Missiles are disabled.\n");
  } else {
    capture.write([&f](CapturePiece& piece) {
      piece.text("         Photon Missile Wave duration is ")
          .decimal(f.photonWaveSeconds)
          .text(" seconds.\n");
    });
  }
  // Fixed text: the version does not depend on the figures.
  capture.writeLiteral("         Ver# 1.03d running under SOMETHING\n");
  capture.writeLiteral(f.localDisplayOn ? "         The local display is ON at all times.\n"
                                        : "         The local display is OFF AT ALL TIMES.\n");
  // The second line end gives the blank line between the configuration and the current stats.
  capture.write([&f](CapturePiece& piece) {
    piece.text("         This game has been running for ")
        .decimal(f.daysRunning)
        .text(" days.\n\n");
  });
}

// The universe's figures at the run's moment, one piece a line.
void writeCurrentStats(CaptureChannel& capture, const StatusFigures& f,
                       std::string_view timestamp) {
  // The lambda copies the view but not its characters, so the caller must keep the text alive
  // until the row is written.
  capture.write([timestamp](CapturePiece& piece) {
    piece.text("-=-=-=-  Current Stats for ").text(timestamp).text(" -=-=-=-\n\n");
  });
  // The net worth is a real and is rounded to whole credits only here: 123456789.5 is shown as
  // 123,456,790.
  capture.write([&f](CapturePiece& piece) {
    piece.text(" ")
        .decimal(f.portCount)
        .text(" ports are open for business and have a net worth of ")
        .groupedReal(f.netWorth)
        .text(".\n");
  });
  // The percentage is printed as it comes, so it may be above 100 or negative.
  capture.write([&f](CapturePiece& piece) {
    piece.text(" ")
        .decimal(f.planetCount)
        .text(" planets exist in the universe, ")
        .decimal(f.citadelPercent)
        .text("% have Citadels.\n");
  });
  // Only once the game has aliens: not on its first day.
  if (f.tradersAndAliens) {
    // The optional may be read only inside this check; the reference avoids a copy of the row.
    const TradersAndAliens& row = *f.tradersAndAliens;
    capture.write([&row](CapturePiece& piece) {
      piece.text(" ")
          .decimal(row.traderCount)
          .text(" Traders (")
          .decimal(row.goodTraderPercent)
          .text("% Good) and ")
          .decimal(row.alienCount)
          .text(" Aliens (")
          .decimal(row.goodAlienPercent)
          .text("% Good) are active in the game.\n");
    });
  }
  // These two sums can run to millions and get commas, unlike the plain counts in the rows around
  // them.
  capture.write([&f](CapturePiece& piece) {
    piece.text(" ")
        .grouped(f.fighterTotal)
        .text(" Fighters and ")
        .grouped(f.mineTotal)
        .text(" Mines are in use throughout the Universe.\n");
  });
  capture.write([&f](CapturePiece& piece) {
    piece.text(" ").decimal(f.corpCount).text(" Corporations are in business.\n\n");
  });
}

}  // namespace

void writeStatusScreen(CaptureChannel& capture, const StatusFigures& figures,
                       std::string_view timestamp) {
  writeConfiguration(capture, figures);
  writeCurrentStats(capture, figures, timestamp);
}

}  // namespace orrel
