#include "capture/status_screen.h"

#include <string>

#include "base/text_format.h"
#include "capture/number_format.h"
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
  capture.writeCaptureLine(
      formatText(" Initial Turns per day %d, fighters %d, credits %d, holds %d.\n",
                 word(SettingsBlock::turnsPerDay), word(SettingsBlock::initialFighters),
                 word(SettingsBlock::initialCredits), word(SettingsBlock::initialHolds)));
  capture.writeCaptureLine(formatText(" Inactive players will be deleted after %d days.\n",
                                      word(SettingsBlock::inactiveDays)));
  capture.writeCaptureLine(" Maximum players 150, sectors 1000, ports 400, planets 150.\n");
  capture.writeCaptureLine(
      formatText(" The Maximum number of Planets per sector: %d, Traders on a Corp: %d,\n",
                 word(SettingsBlock::planetsPerSector), word(SettingsBlock::tradersPerCorp)));

  const int shipsPerFedSector = word(SettingsBlock::shipsPerFedSector);
  if (shipsPerFedSector == 0) {
    capture.writeCaptureLine("         No Ships may remain in FedSpace Overnight.\n\n");
  } else {
    capture.writeCaptureLine(
        formatText("                Ships per FedSpace Sector: %d.\n\n", shipsPerFedSector));
  }
  if (word(SettingsBlock::stardockPresent) != 0) {
    capture.writeCaptureLine(formatText("         The StarDock is located in sector %d.\n",
                                        word(SettingsBlock::stardockSector)));
  }
  const int photonWaveSeconds = word(SettingsBlock::photonWaveSeconds);
  if (photonWaveSeconds == 0) {
    capture.writeCaptureLine("         Photon Missiles are disabled.\n");
  } else {
    capture.writeCaptureLine(
        formatText("         Photon Missile Wave duration is %d seconds.\n", photonWaveSeconds));
  }
  capture.writeCaptureLine("         Ver# 1.03d running under SOMETHING\n");
  capture.writeCaptureLine(word(SettingsBlock::localDisplayOff) != 0
                               ? "         The local display is OFF AT ALL TIMES.\n"
                               : "         The local display is ON at all times.\n");
  // The game counts its days in 16 bits, so the difference wraps like the game's own.
  capture.writeCaptureLine(
      formatText("         This game has been running for %d days.\n\n",
                 static_cast<int>(wrap16(static_cast<std::int32_t>(dayNumber) - gameStartDay))));

  capture.writeCaptureLine(formatGameTimestamp(
      128, "-=-=-=-  Current Stats for %I:%M:%S %p %a %b %d, %Y -=-=-=-\n\n", calendarTime));

  std::string ports = formatText(" %d ports are open for business and have a net worth of ",
                                 static_cast<int>(stats.portCount));
  ports.append(formatGroupedReal(stats.netWorth)).append(".\n");
  capture.writeCaptureLine(ports);
  capture.writeCaptureLine(formatText(" %d planets exist in the universe, %d%% have Citadels.\n",
                                      static_cast<int>(stats.planetCount),
                                      percentOf(stats.citadelCount, stats.planetCount)));
  // One alien a day since the game began, up to 50: none yet on the first day.
  const std::int16_t alienCount = formAlienCount(dayNumber, gameStartDay);
  if (alienCount != 0) {
    capture.writeCaptureLine(formatText(
        " %d Traders (%d%% Good) and %d Aliens (%d%% Good) are active in the game.\n",
        static_cast<int>(stats.traderCount), percentOf(stats.goodTraderCount, stats.traderCount),
        static_cast<int>(alienCount), percentOf(stats.goodAlienCount, alienCount)));
  }
  std::string inUse = " ";
  inUse.append(formatGrouped(stats.fighterTotal))
      .append(" Fighters and ")
      .append(formatGrouped(stats.mineTotal))
      .append(" Mines are in use throughout the Universe.\n");
  capture.writeCaptureLine(inUse);
  capture.writeCaptureLine(
      formatText(" %d Corporations are in business.\n\n", static_cast<int>(stats.corpCount)));
}

}  // namespace orrel
