/*
 * Turns the comparison of two exports into printable lines, each paired with the sector it
 * concerns, or with 0 when it speaks of the whole. Deployments, warps and pairs are worded by
 * which of their optional then and now sides are filled, ports by an explicit kind. changeEntries
 * walks the comparison kind by kind, and its order is the printing order. addChangesSince checks
 * the earlier export before comparing and leaves the entries in the report; changesText joins such
 * entries into text.
 */
#include "run/change_lines.h"

#include <cmath>
#include <cstdint>

#include "base/number_format.h"
#include "base/text_format.h"
#include "platform/console.h"

namespace orrel {

namespace {

// A gain or loss with its sign: "(+10)", "(-300)", "(+0)".
std::string gainOrLoss(std::int64_t then, std::int64_t now) {
  const std::int64_t gain = now - then;
  // Only the plus is added here, as std::to_string brings its own minus: 1500 to 1200 gives
  // "(-300)", and an unchanged count gives "(+0)".
  std::string text = gain < 0 ? "(" : "(+";
  text += std::to_string(gain);
  return text + ")";
}

// Whole credits in plain digits ("inf" as the capture writes it).
std::string plainCredits(double value) {
  std::string text = formatGroupedReal(value);
  std::erase(text, ',');
  return text;
}

std::string fightersText(const FighterDeployment& deployment) {
  return formatText("%d %s ", deployment.fighters, ownerWord(deployment.owner)) +
         std::string(deployment.mode ? keyOf(*deployment.mode) : "unknown");
}

std::string minesText(const MineDeployment& deployment) {
  return formatText("%d %s", deployment.mines, ownerWord(deployment.owner));
}

// "changed THEN -> NOW (GAIN)", "new NOW (GAIN)" or "gone THEN (LOSS)".
template <typename Deployment, typename Text, typename Count>
std::string deploymentChange(const std::optional<Deployment>& then,
                             const std::optional<Deployment>& now, Text text, Count count) {
  // A missing side counts as 0, so 10 newly deployed fighters show "(+10)" and 75 that are gone
  // show "(-75)".
  const std::int64_t before = then ? count(*then) : 0;
  const std::int64_t after = now ? count(*now) : 0;
  if (then && now) {
    return "changed " + text(*then) + " -> " + text(*now) + " " + gainOrLoss(before, after);
  }
  // One side must be filled here: with both empty, the empty `now` would be dereferenced.
  return (then ? "gone " + text(*then) : "new " + text(*now)) + " " + gainOrLoss(before, after);
}

std::string totalLine(const char* kind, std::int64_t then, std::int64_t now) {
  return std::string(kind) + " total " + std::to_string(then) + " -> " + std::to_string(now) + " " +
         gainOrLoss(then, now);
}

std::string creditsChange(double then, double now) {
  std::string text = plainCredits(then) + " -> " + plainCredits(now);
  // With an infinite side the difference would be infinite or, for two infinities, not a number,
  // so the brackets are left out.
  if (std::isfinite(then) && std::isfinite(now)) {
    const double gain = now - then;
    // The sign is written apart from the magnitude, so that equal amounts read "(+0)" and a gain
    // gets its plus.
    text += std::string(" (") + (gain < 0 ? "-" : "+") + plainCredits(std::fabs(gain)) + ")";
  }
  return text;
}

std::string stocksText(const PortReport& port) {
  std::string text;
  // These are the stocks as listed, not the stored ones, in the order of the port's products,
  // which is also the order of the trade letters.
  for (const ProductReport& product : port.products) {
    if (!text.empty()) {
      text += ' ';
    }
    text += std::to_string(product.stock);
  }
  return text;
}

// A port traded since, newly listed, or no longer listed.
std::string portText(const PortChange& change) {
  std::string text = formatText("port %d ", change.sector);
  // The kind decides which side is read: a new port is worded from `now` alone and a gone one from
  // `then` alone.
  switch (change.what) {
    case PortChange::What::traded:
      return text + "traded " + tradeLetters(change.now) + " " + stocksText(change.then) + " -> " +
             stocksText(change.now);
    case PortChange::What::listed:
      return text + "new " + tradeLetters(change.now) + " " + stocksText(change.now);
    case PortChange::What::unlisted:
      return text + "gone " + tradeLetters(change.then) + " " + stocksText(change.then);
  }
  return text;
}

// A warp newly known, no longer known, or known in another state.
std::string warpText(const WarpChange& change) {
  std::string text = formatText("warp %d to %d ", change.start, change.end);
  if (change.then && change.now) {
    return text + "changed " + std::string(wordsOf(*change.then)) + " -> " +
           std::string(wordsOf(*change.now));
  }
  if (change.now) {
    return text + "new " + std::string(wordsOf(*change.now));
  }
  // A warp no longer known has no present state, so no state is named for it.
  return text + "gone";
}

// A trade pair new, gone, or of another rank.
std::string pairText(const PairChange& change) {
  std::string text = formatText("pair %d and %d ", change.firstSector, change.secondSector);
  if (change.rankThen && change.rankNow) {
    return text + formatText("changed rank %d -> %d", *change.rankThen, *change.rankNow);
  }
  if (change.rankNow) {
    return text + formatText("new rank %d", *change.rankNow);
  }
  return text + "gone";
}

}  // namespace

std::vector<ChangeEntry> changeEntries(const ExportChanges& changes, const EarlierExport& earlier) {
  std::vector<ChangeEntry> entries;
  const auto add = [&entries](int sector, std::string text) {
    entries.push_back({sector, std::move(text)});
  };
  // This comes before the test for no changes, so the reader learns that port trades were left out
  // even when the only other line is "nothing changed".
  if (!changes.portTradesCompared) {
    add(0, kPortTradesNotCompared);
  }
  if (changes.nothingChanged()) {
    // The timestamp comes out of a file, so control characters in it must not reach the console as
    // they are.
    add(0, "nothing changed since " + withControlsAsQuestionMarks(earlier.timestamp));
    return entries;
  }

  for (const FighterChange& change : changes.fighters) {
    add(change.sector, formatText("fighters %d ", change.sector) +
                           deploymentChange(change.then, change.now, fightersText,
                                            [](const FighterDeployment& d) { return d.fighters; }));
  }
  const auto& fighterTotal = changes.fighterTotal;
  // The total follows whenever a sector's line was written, even if the sum is the same: fighters
  // that only change owner give "1755 -> 1755 (+0)". A sum that differs without any sector line is
  // shown too.
  if (!changes.fighters.empty() || fighterTotal.then != fighterTotal.now) {
    add(0, totalLine("fighters", fighterTotal.then, fighterTotal.now));
  }
  for (const MineChange& change : changes.mines) {
    add(change.sector, formatText("mines %d ", change.sector) +
                           deploymentChange(change.then, change.now, minesText,
                                            [](const MineDeployment& d) { return d.mines; }));
  }
  const auto& mineTotal = changes.mineTotal;
  if (!changes.mines.empty() || mineTotal.then != mineTotal.now) {
    add(0, totalLine("mines", mineTotal.then, mineTotal.now));
  }
  for (const TollChange& change : changes.tolls) {
    // A rise reads "collected"; a fall, as when the tolls are taken in, reads "changed".
    add(change.sector, formatText("tolls %d %s ", change.sector,
                                  change.now > change.then ? "collected" : "changed") +
                           creditsChange(change.then, change.now));
  }
  const auto& tollTotal = changes.tollTotal;
  if (!changes.tolls.empty() || tollTotal.then != tollTotal.now) {
    add(0, "tolls total " + creditsChange(tollTotal.then, tollTotal.now));
  }

  // One sector can give two entries: another port in its place is the old one gone and the new one
  // listed.
  for (const PortChange& change : changes.ports) {
    add(change.sector, portText(change));
  }

  for (const SectorChange& change : changes.travelled) {
    add(change.sector, formatText("travelled %d %s", change.sector, change.added ? "new" : "gone"));
  }
  for (const WarpChange& change : changes.warps) {
    // Filed under the start sector, so the two directions of a warp between 1 and 3 stand under
    // different sectors.
    add(change.start, warpText(change));
  }
  for (const SectorChange& change : changes.avoided) {
    add(change.sector,
        formatText("avoided %d %s", change.sector, change.added ? "added" : "removed"));
  }
  // The frontier is compared by its size alone, so there is no line for a single sector and none
  // when the size is the same.
  if (changes.frontier.then != changes.frontier.now) {
    add(0, totalLine("frontier", changes.frontier.then, changes.frontier.now));
  }

  for (const PairChange& change : changes.pairs) {
    add(change.firstSector, pairText(change));
  }
  return entries;
}

void addChangesSince(const EarlierExport& earlier, const std::string& fileName, RunReport& report) {
  // The check stands first, so that another trader's or another game's export is refused before
  // anything is compared or stored in the report.
  checkSameTraderAndGame(earlier, fileName, report.storedName, report.playerNumber,
                         gameIdentity(report.status, report.moment.clock.dayNumber));
  report.changes = changeEntries(changesSince(earlier, report), earlier);
}

std::string changesText(const std::vector<ChangeEntry>& entries) {
  std::string text;
  for (const ChangeEntry& entry : entries) {
    // The last entry gets a line end as well, and an empty list gives an empty text.
    text += entry.text + kPipeLineEnd;
  }
  return text;
}

}  // namespace orrel
