/*
 * Works out what differs between an earlier export and the present report. changesSince hands one
 * ExportChanges through five comparisons, each of which fills its own members. The lists are
 * compared by alongBoth, which steps through two lists at once and so needs both in ascending
 * order of the key used. The earlier run's warp states, frontier and trade pairs are computed
 * again from its lists, while the present ones come from warpFacts.
 */
#include "report/export_changes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "base/number_format.h"
#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "report/trade_pairs.h"
#include "report/warp_facts.h"
#include "stats/port_regeneration.h"

namespace orrel {

namespace {

// Walks two lists in ascending order of `keyOf` together, handing each key to `visit` with
// its entry in either list (nothing where a list has none).
template <typename Entry, typename KeyOf, typename Visit>
void alongBoth(const std::vector<Entry>& then, const std::vector<Entry>& now, KeyOf keyOf,
               Visit visit) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < then.size() || j < now.size()) {
    // The end of a list is tested before its entry is read, so an exhausted list is never indexed.
    // Equal keys fail both "less than" tests and reach the last branch, which advances both lists.
    // With keys {3, 7} then and {3, 5} now, the visits are 3 in both, 5 only now, 7 only then.
    if (j == now.size() || (i < then.size() && keyOf(then[i]) < keyOf(now[j]))) {
      visit(&then[i++], nullptr);
    } else if (i == then.size() || keyOf(now[j]) < keyOf(then[i])) {
      visit(nullptr, &now[j++]);
    } else {
      visit(&then[i++], &now[j++]);
    }
  }
}

// Copies the entry, because the pointers given to a visitor point into the compared lists and the
// changes may outlive those.
template <typename Entry>
std::optional<Entry> entryOf(const Entry* entry) {
  return entry ? std::optional<Entry>(*entry) : std::nullopt;
}

// Credits as the scan shows them: the whole number, or an infinity as it is.
double shownCredits(double value) { return std::isfinite(value) ? roundToWhole(value) : value; }

double shownToll(const FighterDeployment* deployment) {
  return deployment && deployment->toll ? shownCredits(*deployment->toll) : 0.0;
}

void compareFighters(const FighterScan& then, const FighterScan& now, ExportChanges& changes) {
  alongBoth(
      then.sectors, now.sectors, [](const FighterDeployment& d) { return d.sector; },
      [&](const FighterDeployment* before, const FighterDeployment* after) {
        const std::int16_t sector = before ? before->sector : after->sector;
        // The null tests come first and guard the member reads after them. The toll is left out
        // here and compared below, so a sector where only the toll grew appears in `tolls` and not
        // in `fighters`, while a new deployment with a toll appears in both.
        if (!before || !after || before->fighters != after->fighters ||
            before->owner != after->owner || before->mode != after->mode) {
          changes.fighters.push_back({sector, entryOf(before), entryOf(after)});
        }
        const double tollThen = shownToll(before);
        const double tollNow = shownToll(after);
        if (tollThen != tollNow) {
          changes.tolls.push_back({sector, tollThen, tollNow});
        }
      });
  changes.fighterTotal = {then.fighterTotal, now.fighterTotal};
  // A scan without a total line counts as 0, whatever its tollTotal holds.
  const auto totalTolls = [](const FighterScan& scan) {
    return hasTotalLine(scan) ? shownCredits(scan.tollTotal) : 0.0;
  };
  changes.tollTotal = {totalTolls(then), totalTolls(now)};
}

void compareMines(const MineScan& then, const MineScan& now, ExportChanges& changes) {
  alongBoth(
      then.sectors, now.sectors, [](const MineDeployment& d) { return d.sector; },
      [&](const MineDeployment* before, const MineDeployment* after) {
        // A sector listed on one side only is a change in itself; the counts and owners are read
        // only when both entries exist.
        if (!before || !after || before->mines != after->mines || before->owner != after->owner) {
          changes.mines.push_back(
              {before ? before->sector : after->sector, entryOf(before), entryOf(after)});
        }
      });
  changes.mineTotal = {then.mineTotal, now.mineTotal};
}

// Compares what the port's record holds, not the stock at the moment of each run: that one moves
// as the port regenerates, without anyone trading.
bool sameStoredState(const PortReport& a, const PortReport& b) {
  for (std::size_t k = 0; k < a.products.size(); ++k) {
    if (a.products[k].storedStock != b.products[k].storedStock) {
      return false;
    }
  }
  return a.lastUpdateDay == b.lastUpdateDay && a.lastUpdateMinute == b.lastUpdateMinute;
}

void comparePorts(const EarlierExport& earlier, const std::vector<PortReport>& now,
                  ExportChanges& changes) {
  using What = PortChange::What;
  // Set before the walk, since the visitor reads it. When it is false, ports listed both times are
  // passed over, and the flag tells the reader of the result that no trades found does not mean
  // that none took place.
  changes.portTradesCompared = earlier.storedPortStates;
  alongBoth(
      earlier.ports, now, [](const PortReport& p) { return p.sector; },
      [&](const PortReport* before, const PortReport* after) {
        // The walk matches by sector, so the port number is checked as well. If a sector held port
        // 5 and now holds port 8, both blocks below run and give two entries, first unlisted and
        // then listed.
        if (before && after && before->port == after->port) {
          if (changes.portTradesCompared && !sameStoredState(*before, *after)) {
            changes.ports.push_back({What::traded, before->sector, *before, *after});
          }
          return;
        }
        if (before) {
          changes.ports.push_back({What::unlisted, before->sector, *before, {}});
        }
        if (after) {
          changes.ports.push_back({What::listed, after->sector, {}, *after});
        }
      });
}

void compareSectorLists(const std::vector<int>& then, const std::vector<int>& now,
                        std::vector<SectorChange>& changes) {
  alongBoth(
      then, now, [](int sector) { return sector; },
      [&](const int* before, const int* after) {
        if (!before || !after) {
          // `!before` is true for a sector that only the present list has, and false for one that
          // only the earlier list had.
          changes.push_back({static_cast<std::int16_t>(before ? *before : *after), !before});
        }
      });
}

std::vector<int> sectorsOf(const std::vector<TravelledSector>& travelled) {
  std::vector<int> sectors;
  sectors.reserve(travelled.size());
  for (const TravelledSector& sector : travelled) {
    sectors.push_back(sector.sector);
  }
  return sectors;
}

// The key is the start and end without the state, so a warp whose state changed is still matched
// with its earlier self and reported as one change, not as one lost and one gained.
struct KnownWarp {
  std::int16_t start = 0;
  std::int16_t end = 0;
  WarpState state = WarpState::returnUnknown;
  auto key() const { return std::pair(start, end); }
};

// Every known warp once, ascending by start and end, with its state.
std::vector<KnownWarp> knownWarps(const std::vector<TravelledSector>& travelled,
                                  const KnownSpace& space) {
  std::vector<KnownWarp> warps;
  for (std::size_t k = 0; k < travelled.size(); ++k) {
    const std::span<const std::int16_t> shown = travelled[k].shownWarps();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // The states are found by position, so `space` must have been computed from this same
      // `travelled` list, in the same order.
      warps.push_back({travelled[k].sector, shown[i], space.warpStates[k][i]});
    }
  }
  // A sector's warps need not be in ascending order, but both std::unique and alongBoth depend on
  // equal or neighbouring keys standing in order. Duplicates have to go: a warp listed twice then
  // and once now would otherwise be reported as lost.
  std::sort(warps.begin(), warps.end(),
            [](const KnownWarp& a, const KnownWarp& b) { return a.key() < b.key(); });
  warps.erase(
      std::unique(warps.begin(), warps.end(),
                  [](const KnownWarp& a, const KnownWarp& b) { return a.key() == b.key(); }),
      warps.end());
  return warps;
}

void compareKnownSpace(const EarlierExport& earlier, const RunReport& now, ExportChanges& changes) {
  compareSectorLists(sectorsOf(earlier.travelledSectors), sectorsOf(now.travelledSectors),
                     changes.travelled);
  // Uses the avoided sectors of that run, not today's, so that the earlier states are those its
  // own lists give.
  const KnownSpace then = knownSpace(earlier.travelledSectors, earlier.avoidedSectors);
  const KnownSpace& present = warpFacts(now).space;
  alongBoth(
      knownWarps(earlier.travelledSectors, then), knownWarps(now.travelledSectors, present),
      [](const KnownWarp& warp) { return warp.key(); },
      [&](const KnownWarp* before, const KnownWarp* after) {
        if (before && after && before->state == after->state) {
          return;
        }
        const KnownWarp& warp = before ? *before : *after;
        changes.warps.push_back({warp.start, warp.end,
                                 before ? std::optional(before->state) : std::nullopt,
                                 after ? std::optional(after->state) : std::nullopt});
      });
  compareSectorLists(earlier.avoidedSectors, now.avoidedSectors, changes.avoided);
  // Only the sizes are kept, so a frontier that lost one sector and gained another counts as
  // unchanged here.
  changes.frontier = {static_cast<int>(then.exploration.frontier.size()),
                      static_cast<int>(present.exploration.frontier.size())};
}

// The ports with the stocks their stored state gives at another moment.
std::vector<PortReport> portsAt(std::vector<PortReport> ports, std::int16_t dayNumber,
                                std::int16_t minuteOfDay) {
  for (PortReport& port : ports) {
    // regeneratePort works on a port record's bytes, so one is put together with the last update,
    // stocks and capacities, and the rest left zero. Only `stock` is taken back from it; the
    // stored figures in the report stay as they were.
    std::array<std::uint8_t, PortRecord::size> record{};
    storeWord(record.data() + PortRecord::lastUpdateDay, port.lastUpdateDay);
    storeWord(record.data() + PortRecord::lastUpdateMinute, port.lastUpdateMinute);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      const ProductReport& product = port.products[static_cast<std::size_t>(k)];
      storeWord(record.data() + wordAt(PortRecord::stock, k), product.storedStock);
      storeWord(record.data() + wordAt(PortRecord::capacityTens, k), product.capacityTens);
    }
    regeneratePort(record.data(), dayNumber, minuteOfDay);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      port.products[static_cast<std::size_t>(k)].stock =
          loadWord(record.data() + wordAt(PortRecord::stock, k));
    }
  }
  return ports;
}

void compareTradePairs(const EarlierExport& earlier, const RunReport& now, ExportChanges& changes) {
  const auto key = [](const TradePair& pair) {
    return std::pair(pair.firstSector, pair.secondSector);
  };
  const std::vector<TradePair> then = tradePairs(earlier.travelledSectors, earlier.ports);
  // The present pairs with the present stored stocks taken at the earlier moment: a rank that
  // differs there moved for something other than regeneration. Which pairs there are does not
  // depend on stocks, so both lists hold the same pairs in the same order.
  const std::vector<TradePair> nowAtThen =
      tradePairs(now.travelledSectors, portsAt(now.ports, earlier.dayNumber, earlier.minuteOfDay));
  const std::vector<TradePair>& present = warpFacts(now).tradePairs;
  // Moves forward only, which is enough because alongBoth visits the pairs in ascending order. The
  // loop below skips the pairs that only the present has, as their visits leave it where it was.
  std::size_t atThen = 0;
  alongBoth(then, present, key, [&](const TradePair* before, const TradePair* after) {
    if (before && after) {
      while (atThen < nowAtThen.size() && key(nowAtThen[atThen]) < key(*after)) {
        ++atThen;
      }
      // A pair known both times is reported only if its rank differs at the earlier moment and
      // also between the two runs. Ranks 2 then, 2 at that moment with present stores and 4 now
      // are left out as regeneration alone; 2, 3 and 2 are left out because the shown rank is the
      // same; 2, 3 and 3 are reported.
      const bool moved = atThen < nowAtThen.size() && nowAtThen[atThen].rank != before->rank;
      if (!moved || before->rank == after->rank) {
        return;
      }
    }
    const TradePair& pair = before ? *before : *after;
    changes.pairs.push_back({pair.firstSector, pair.secondSector,
                             before ? std::optional(before->rank) : std::nullopt,
                             after ? std::optional(after->rank) : std::nullopt});
  });
}

}  // namespace

// portTradesCompared is not consulted, so this can be true although trades could not be compared;
// a caller that reports "no changes" has to look at that flag as well.
bool ExportChanges::nothingChanged() const {
  return fighters.empty() && fighterTotal.then == fighterTotal.now && mines.empty() &&
         mineTotal.then == mineTotal.now && tolls.empty() && tollTotal.then == tollTotal.now &&
         ports.empty() && travelled.empty() && warps.empty() && avoided.empty() &&
         frontier.then == frontier.now && pairs.empty();
}

ExportChanges changesSince(const EarlierExport& earlier, const RunReport& now) {
  ExportChanges changes;
  compareFighters(earlier.fighterScan, now.fighterScan, changes);
  compareMines(earlier.mineScan, now.mineScan, changes);
  comparePorts(earlier, now.ports, changes);
  compareKnownSpace(earlier, now, changes);
  compareTradePairs(earlier, now, changes);
  return changes;
}

}  // namespace orrel
