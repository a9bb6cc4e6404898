/*
 * Each rule reads a few words from one raw record and adds to the caller's running stats. The
 * trader rule also leaves the player's in-use word in traderInUse, where the ship rule looks it
 * up, so traders must be applied before ships. Counters wrap at 16 bits, fighters and mines add up
 * in 32 bits, and credits in a double.
 */
#include "stats/tally_rules.h"

#include <algorithm>

#include "gamedata/coding.h"
#include "gamedata/real6.h"

namespace orrel {

namespace {

// The counter after 32767 is -32768.
void addOne(std::int16_t& counter) { counter = wrap16(static_cast<std::int32_t>(counter) + 1); }

// A 32-bit sum gains a word widened with its sign.
void addWord(std::int32_t& sum, const std::uint8_t* field) {
  sum += static_cast<std::int32_t>(loadWord(field));
}

}  // namespace

void applyTraderRule(UniverseStats& stats, TraderInUse& traderInUse, const std::uint8_t* record,
                     int playerNumber) {
  const std::int16_t inUse = loadWord(record + TraderRecord::inUse);
  if (inUse == 0) return;
  // Only players 1 to 149 own an entry; 0, 150 and 151 stay 0.
  if (playerNumber >= 1 && playerNumber <= kLastCountedPlayer) {
    traderInUse[static_cast<std::size_t>(playerNumber)] = inUse;
  }
  // Counting does not depend on the range check above, which guards only the array.
  addOne(stats.traderCount);
  if (loadWord(record + TraderRecord::alignment) >= 0) addOne(stats.goodTraderCount);
  addWord(stats.fighterTotal, record + TraderRecord::fighters);
}

void applySectorRule(UniverseStats& stats, const std::uint8_t* record) {
  addWord(stats.fighterTotal, record + SectorRecord::fighters);
  addWord(stats.mineTotal, record + SectorRecord::mines);
  if (loadWord(record + SectorRecord::portNumber) != 0) addOne(stats.portCount);
}

void applyPortRule(UniverseStats& stats, const std::uint8_t* record) {
  // Credits are decoded only for an active port, so an inactive one may hold other bytes there.
  if (loadWord(record + PortRecord::active) == 0) return;
  stats.netWorth += decodeReal6(record + PortRecord::credits);
}

void applyPlanetRule(UniverseStats& stats, const std::uint8_t* record) {
  if (loadWord(record + PlanetRecord::kind) > 0) {
    addOne(stats.planetCount);
    // A citadel counts only on a planet that itself counts, and from level 2 up.
    if (loadWord(record + PlanetRecord::citadelLevel) > 1) addOne(stats.citadelCount);
  }
  // Fighters on a planet are in use whatever its kind.
  addWord(stats.fighterTotal, record + PlanetRecord::fighters);
}

void applyShipRule(UniverseStats& stats, const TraderInUse& traderInUse, const std::uint8_t* record,
                   int playerNumber) {
  // This must come before the lookup, as a negative number would become a huge index.
  if (playerNumber < 0 || playerNumber > kLastCountedPlayer) return;
  if (traderInUse[static_cast<std::size_t>(playerNumber)] == 0) return;
  addWord(stats.mineTotal, record + ShipRecord::mines);
}

void applyAlienRule(UniverseStats& stats, const std::uint8_t* record) {
  if (loadWord(record + AlienRecord::inUse) != 0 &&
      loadWord(record + AlienRecord::alignment) >= 0) {
    addOne(stats.goodAlienCount);
  }
}

void applyCorporationRule(UniverseStats& stats, const std::uint8_t* record) {
  // A vacant corporation's name is exactly eight blanks; anything else is a corporation.
  const std::uint8_t* name = record + CorpRecord::name;
  // The first byte is the name's length; the characters follow in bytes 1 to 8.
  const bool vacant = name[0] == 8 && std::all_of(name + 1, name + 9, [](std::uint8_t c) {
                        return c == static_cast<std::uint8_t>(' ');
                      });
  if (!vacant) addOne(stats.corpCount);
}

}  // namespace orrel
