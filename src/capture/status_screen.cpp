#include "capture/status_screen.h"

#include "gamedata/coding.h"
#include "gamedata/records.h"

namespace orrel {

namespace {

// count * 100 / total, truncated toward zero and not capped at 100; 0 when there is no total.
int percentOf(std::int16_t count, std::int16_t total) {
  if (total == 0) {
    return 0;
  }
  return static_cast<std::int32_t>(count) * 100 / static_cast<std::int32_t>(total);
}

}  // namespace

void writeStatusScreen(CaptureChannel& capture, const SettingsBytes& settings,
                       const UniverseStats& stats, std::int16_t dayNumber,
                       const GameCalendarTime& calendarTime) {
  // A settings word, signed, widened for a "%d" field.
  const auto word = [&settings](std::size_t offset) -> int {
    return loadWord(settings.data() + offset);
  };
  const std::int16_t gameStartDay = loadWord(settings.data() + SettingsBlock::gameStartDay);

  capture.writeCaptureLine("Command [TL=00:01:00] (?=Help)? V\n");
  capture.writeCaptureLine("         Kelvaro Game Configuration and Status\n\n");
  capture.startPiece()
      .text(" Initial Turns per day ")
      .decimal(word(SettingsBlock::turnsPerDay))
      .text(", fighters ")
      .decimal(word(SettingsBlock::initialFighters))
      .text(", credits ")
      .decimal(word(SettingsBlock::initialCredits))
      .text(", holds ")
      .decimal(word(SettingsBlock::initialHolds))
      .text(".\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" Inactive players will be deleted after ")
      .decimal(word(SettingsBlock::inactiveDays))
      .text(" days.\n");
  capture.writeCaptureLine();
  capture.writeCaptureLine(" Maximum players 150, sectors 1000, ports 400, planets 150.\n");
  capture.startPiece()
      .text(" The Maximum number of Planets per sector: ")
      .decimal(word(SettingsBlock::planetsPerSector))
      .text(", Traders on a Corp: ")
      .decimal(word(SettingsBlock::tradersPerCorp))
      .text(",\n");
  capture.writeCaptureLine();

  const int shipsPerFedSector = word(SettingsBlock::shipsPerFedSector);
  if (shipsPerFedSector == 0) {
    capture.writeCaptureLine("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.startPiece()
        .text("                Ships per FedSpace Sector: ")
        .decimal(shipsPerFedSector)
        .text(".\n\n");
    capture.writeCaptureLine();
  }
  if (word(SettingsBlock::stardockPresent) != 0) {
    capture.startPiece()
        .text("         The StarDock is located in sector ")
        .decimal(word(SettingsBlock::stardockSector))
        .text(".\n");
    capture.writeCaptureLine();
  }
  const int photonWaveSeconds = word(SettingsBlock::photonWaveSeconds);
  if (photonWaveSeconds == 0) {
    capture.writeCaptureLine("         Photon Missiles are disabled.\n");
  } else {
    capture.startPiece()
        .text("         Photon Missile Wave duration is ")
        .decimal(photonWaveSeconds)
        .text(" seconds.\n");
    capture.writeCaptureLine();
  }
  capture.writeCaptureLine("         Ver# 1.03d running under SOMETHING\n");
  capture.writeCaptureLine(word(SettingsBlock::localDisplayOff) != 0
                               ? "         The local display is OFF AT ALL TIMES.\n"
                               : "         The local display is ON at all times.\n");
  // The game counts its days in 16 bits, so the difference wraps like the game's own.
  capture.startPiece()
      .text("         This game has been running for ")
      .decimal(wrap16(static_cast<std::int32_t>(dayNumber) - gameStartDay))
      .text(" days.\n\n");
  capture.writeCaptureLine();

  capture.writeCaptureLine(formatGameTimestamp(
      128, "-=-=-=-  Current Stats for %I:%M:%S %p %a %b %d, %Y -=-=-=-\n\n", calendarTime));

  capture.startPiece()
      .text(" ")
      .decimal(stats.portCount)
      .text(" ports are open for business and have a net worth of ")
      .groupedReal(stats.netWorth)
      .text(".\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" ")
      .decimal(stats.planetCount)
      .text(" planets exist in the universe, ")
      .decimal(percentOf(stats.citadelCount, stats.planetCount))
      .text("% have Citadels.\n");
  capture.writeCaptureLine();
  // One alien a day since the game began, up to 50: none yet on the first day.
  const std::int16_t alienCount = formAlienCount(dayNumber, gameStartDay);
  if (alienCount != 0) {
    capture.startPiece()
        .text(" ")
        .decimal(stats.traderCount)
        .text(" Traders (")
        .decimal(percentOf(stats.goodTraderCount, stats.traderCount))
        .text("% Good) and ")
        .decimal(alienCount)
        .text(" Aliens (")
        .decimal(percentOf(stats.goodAlienCount, alienCount))
        .text("% Good) are active in the game.\n");
    capture.writeCaptureLine();
  }
  capture.startPiece()
      .text(" ")
      .grouped(stats.fighterTotal)
      .text(" Fighters and ")
      .grouped(stats.mineTotal)
      .text(" Mines are in use throughout the Universe.\n");
  capture.writeCaptureLine();
  capture.startPiece()
      .text(" ")
      .decimal(stats.corpCount)
      .text(" Corporations are in business.\n\n");
  capture.writeCaptureLine();
}

}  // namespace orrel
