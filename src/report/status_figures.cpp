/*
 * Turns the raw settings words, the universe tallies and the day number into the status figures,
 * copying some and deriving others, such as the percentages and the alien count. The game's start
 * day is read first because both the days running and the alien count are measured from it.
 */
#include "report/status_figures.h"

#include "gamedata/coding.h"
#include "gamedata/game_clock.h"
#include "gamedata/records.h"

namespace orrel {

int percentOf(std::int16_t count, std::int16_t total) {
  if (total == 0) {
    return 0;
  }
  // Multiplying before dividing keeps the fraction: 1 of 3 gives 100 / 3 = 33, not 0. In 32 bits
  // the product fits for any 16-bit count.
  return static_cast<std::int32_t>(count) * 100 / static_cast<std::int32_t>(total);
}

StatusFigures statusFigures(const SettingsBytes& settings, const UniverseStats& stats,
                            std::int16_t dayNumber) {
  const auto word = [&settings](std::size_t offset) { return loadWord(settings.data() + offset); };
  const std::int16_t gameStartDay = word(SettingsBlock::gameStartDay);

  StatusFigures figures;
  figures.turnsPerDay = word(SettingsBlock::turnsPerDay);
  figures.initialFighters = word(SettingsBlock::initialFighters);
  figures.initialCredits = word(SettingsBlock::initialCredits);
  figures.initialHolds = word(SettingsBlock::initialHolds);
  figures.inactiveDays = word(SettingsBlock::inactiveDays);
  figures.planetsPerSector = word(SettingsBlock::planetsPerSector);
  figures.tradersPerCorp = word(SettingsBlock::tradersPerCorp);
  figures.shipsPerFedSector = word(SettingsBlock::shipsPerFedSector);
  // The sector word counts only when the presence word is nonzero; otherwise the figure stays
  // empty.
  if (word(SettingsBlock::stardockPresent) != 0) {
    figures.stardockSector = word(SettingsBlock::stardockSector);
  }
  figures.photonWaveSeconds = word(SettingsBlock::photonWaveSeconds);
  // Any nonzero word turns the local display off, negative ones included.
  figures.localDisplayOn = word(SettingsBlock::localDisplayOff) == 0;
  figures.daysRunning = daysRunning(dayNumber, gameStartDay);

  figures.portCount = stats.portCount;
  figures.netWorth = stats.netWorth;
  figures.planetCount = stats.planetCount;
  figures.citadelPercent = percentOf(stats.citadelCount, stats.planetCount);
  // One alien a day since the game began, up to 50: none yet on the first day.
  const std::int16_t alienCount = activeAlienCount(dayNumber, gameStartDay);
  // With no aliens the whole group stays empty, the trader count and its percentage included.
  if (alienCount != 0) {
    figures.tradersAndAliens =
        TradersAndAliens{stats.traderCount, percentOf(stats.goodTraderCount, stats.traderCount),
                         alienCount, percentOf(stats.goodAlienCount, alienCount)};
  }
  figures.fighterTotal = stats.fighterTotal;
  figures.mineTotal = stats.mineTotal;
  figures.corpCount = stats.corpCount;
  return figures;
}

}  // namespace orrel
