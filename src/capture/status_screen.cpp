#include "capture/status_screen.h"

#include "gamedata/records.h"

namespace orrel {

namespace {

// What a row is written from.
struct StatusSource {
  const StatusFigures& figures;
  std::string_view timestamp;
};

// One piece of the screen: written when `shown` says so (always when it is null).
struct StatusRow {
  bool (*shown)(const StatusSource& source);
  void (*write)(CapturePiece& piece, const StatusSource& source);
};

// The screen, row by row, in the order the game prints it.
constexpr StatusRow kStatusRows[] = {
    {nullptr, [](CapturePiece& piece,
                 const StatusSource&) { piece.text("Command [TL=00:01:00] (?=Help)? V\n"); }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource&) {
       piece.text("         Kelvaro Game Configuration and Status\n\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       const StatusFigures& f = source.figures;
       piece.text(" Initial Turns per day ")
           .decimal(f.turnsPerDay)
           .text(", fighters ")
           .decimal(f.initialFighters)
           .text(", credits ")
           .decimal(f.initialCredits)
           .text(", holds ")
           .decimal(f.initialHolds)
           .text(".\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" Inactive players will be deleted after ")
           .decimal(source.figures.inactiveDays)
           .text(" days.\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource&) {
       piece.text(" Maximum players ")
           .decimal(kMaximumPlayers)
           .text(", sectors ")
           .decimal(kSectorCount)
           .text(", ports ")
           .decimal(kPortCount)
           .text(", planets ")
           .decimal(kMaximumPlanets)
           .text(".\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" The Maximum number of Planets per sector: ")
           .decimal(source.figures.planetsPerSector)
           .text(", Traders on a Corp: ")
           .decimal(source.figures.tradersPerCorp)
           .text(",\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       if (source.figures.shipsPerFedSector == 0) {
         piece.text("         No Ships may remain in FedSpace Overnight.\n\n");
       } else {
         piece.text("                Ships per FedSpace Sector: ")
             .decimal(source.figures.shipsPerFedSector)
             .text(".\n\n");
       }
     }},
    {[](const StatusSource& source) { return source.figures.stardockSector.has_value(); },
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text("         The StarDock is located in sector ")
           .decimal(*source.figures.stardockSector)
           .text(".\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       if (source.figures.photonWaveSeconds == 0) {
         piece.text("         Photon Missiles are disabled.\n");
       } else {
         piece.text("         Photon Missile Wave duration is ")
             .decimal(source.figures.photonWaveSeconds)
             .text(" seconds.\n");
       }
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource&) {
       piece.text("         Ver# 1.03d running under SOMETHING\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(source.figures.localDisplayOn
                      ? "         The local display is ON at all times.\n"
                      : "         The local display is OFF AT ALL TIMES.\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text("         This game has been running for ")
           .decimal(source.figures.daysRunning)
           .text(" days.\n\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text("-=-=-=-  Current Stats for ").text(source.timestamp).text(" -=-=-=-\n\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" ")
           .decimal(source.figures.portCount)
           .text(" ports are open for business and have a net worth of ")
           .groupedReal(source.figures.netWorth)
           .text(".\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" ")
           .decimal(source.figures.planetCount)
           .text(" planets exist in the universe, ")
           .decimal(source.figures.citadelPercent)
           .text("% have Citadels.\n");
     }},
    // Only once the game has aliens: not on its first day.
    {[](const StatusSource& source) { return source.figures.tradersAndAliens.has_value(); },
     [](CapturePiece& piece, const StatusSource& source) {
       const TradersAndAliens& row = *source.figures.tradersAndAliens;
       piece.text(" ")
           .decimal(row.traderCount)
           .text(" Traders (")
           .decimal(row.goodTraderPercent)
           .text("% Good) and ")
           .decimal(row.alienCount)
           .text(" Aliens (")
           .decimal(row.goodAlienPercent)
           .text("% Good) are active in the game.\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" ")
           .grouped(source.figures.fighterTotal)
           .text(" Fighters and ")
           .grouped(source.figures.mineTotal)
           .text(" Mines are in use throughout the Universe.\n");
     }},
    {nullptr,
     [](CapturePiece& piece, const StatusSource& source) {
       piece.text(" ").decimal(source.figures.corpCount).text(" Corporations are in business.\n\n");
     }},
};

}  // namespace

void writeStatusScreen(CaptureChannel& capture, const StatusFigures& figures,
                       std::string_view timestamp) {
  const StatusSource source{figures, timestamp};
  for (const StatusRow& row : kStatusRows) {
    if (row.shown == nullptr || row.shown(source)) {
      row.write(capture.newPiece(), source);
      capture.writePiece();
    }
  }
}

}  // namespace orrel
