/*
 * Answers one question about the known space by measuring from its first sector and turning what
 * is found into lines of text. answerOf picks the question; the three near lists share listAnswer,
 * which takes the found entries, a line formatter and a function giving the sectors to explain an
 * empty result. A missing course ends in a failure, while an empty list is an ordinary answer with
 * a reason beside it. The functions that follow only format, and hold no state.
 */
#include "run/questions.h"

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "base/text_format.h"
#include "platform/console.h"
#include "report/warp_facts.h"
#include "run/change_lines.h"

namespace orrel {

namespace {

// The product a person numbered (1 to 3), as the report numbers it.
std::optional<int> storedProduct(const std::optional<int>& typed) {
  // Typed 3 becomes stored 2, and productNumber turns it back for printing. No value stays no
  // value, which means any product.
  return typed ? std::optional<int>(*typed - 1) : std::nullopt;
}

Answer answerCourse(const CommandLine& line, const RunReport& report) {
  const KnownSpace& space = warpFacts(report).space;
  const int from = line.sectors[0];
  const int to = line.sectors[1];
  const CourseTree tree = coursesFrom(space, from);
  const std::optional<std::vector<int>> found = courseTo(tree, to);
  // The code below reads *found unchecked, so it relies on fail not returning.
  if (!found) {
    fail(noCourseMessage(from, to),
         whyNoCourseText(whyNothing(space, tree, courseEnd(space, from, to)), from, to));
  }
  Answer answer{courseLine(*found, line.quiet), {}};
  // A quiet run skips the search for a detour as well as its line, leaving the sectors alone on
  // the output.
  if (!line.quiet) {
    if (const std::optional<AvoidedWay> way = detour(space, tree, to)) {
      answer.text += detourLine(*way);
    }
  }
  return answer;
}

// The report on the port of a sector the report lists.
const PortReport& portIn(const RunReport& report, int sector) {
  // A binary search: the ports must be in ascending order of sector. The result is used without a
  // check, so the sector has to be present.
  return *std::lower_bound(report.ports.begin(), report.ports.end(), sector,
                           [](const PortReport& port, int wanted) { return port.sector < wanted; });
}

// A list: its header (unless quiet) and its lines; or the line that stands alone, and why,
// worked out only then, from the sectors the question looks for.
template <typename Entry, typename Line, typename Targets>
Answer listAnswer(const CommandLine& line, const std::vector<Entry>& found,
                  const std::string& header, Line entryLine, NearKind kind, const PortTrade& trade,
                  const KnownSpace& space, const CourseTree& tree, Targets targets) {
  const int from = line.sectors[0];
  // This line is given in a quiet run too; only the header is held back.
  if (found.empty()) {
    return {nothingNearLine(kind, from, trade, line.within),
            whyNothingText(whyNothing(space, tree, targets()), from, kind, trade)};
  }
  Answer answer{line.quiet ? std::string() : header, {}};
  for (const Entry& entry : found) {
    answer.text += entryLine(entry);
  }
  return answer;
}

}  // namespace

Answer answerOf(const CommandLine& line, const RunReport& report) {
  // The course and the changes are answered before the shared preparation below, which takes
  // sectors[0] as the start of a near list.
  if (line.question == Question::course) {
    return answerCourse(line, report);
  }
  // The changes since an earlier export, which the run has compared and put in the report.
  if (line.question == Question::changes) {
    return {changesText(report.changes.value_or(std::vector<ChangeEntry>{})), {}};
  }
  const WarpFacts& facts = warpFacts(report);
  const KnownSpace& space = facts.space;
  // One tree from the start serves both the list and, if that is empty, the reason for it.
  const CourseTree tree = coursesFrom(space, line.sectors[0]);
  const PortTrade trade{storedProduct(line.buys), storedProduct(line.sells)};
  switch (line.question) {
    case Question::portsNear:
      // The last argument is a function, so the target sectors are gathered only for an empty
      // list. It captures locals by reference, which works because listAnswer calls it before
      // returning.
      return listAnswer(line, portsNear(tree, report.ports, trade, line.within), nearPortHeader(),
                        nearPortLine, NearKind::ports, trade, space, tree,
                        [&] { return portSectors(report.ports, trade); });
    case Question::frontierNear:
      return listAnswer(line, frontierNear(space, tree, line.within), nearFrontierHeader(),
                        nearFrontierLine, NearKind::frontier, {}, space, tree,
                        [&] { return frontierSectors(space); });
    case Question::pairsNear: {
      // A near pair gives only the sectors of its ports, so their reports are looked up for the
      // units traded. Both sectors must therefore be in report.ports.
      const auto pairLine = [&report](const NearPair& near) {
        return nearPairLine(near, portIn(report, near.pair.firstSector),
                            portIn(report, near.pair.secondSector));
      };
      return listAnswer(line, pairsNear(tree, facts.tradePairs, line.within), nearPairHeader(),
                        pairLine, NearKind::pairs, {}, space, tree,
                        [&] { return pairSectors(facts.tradePairs); });
    }
    // The first two have returned above; they are named here so that the switch covers them. With
    // no question the answer is empty.
    case Question::course:
    case Question::changes:
    case Question::none:
      break;
  }
  return {};
}

std::string courseLine(const std::vector<int>& course, bool quiet) {
  std::string line;
  for (const int sector : course) {
    if (!line.empty()) {
      line += quiet ? " " : " > ";
    }
    line += std::to_string(sector);
  }
  if (!quiet) {
    // The course holds both ends, so four sectors make 3 hops and a lone sector 0. An empty course
    // would wrap round, as the size is unsigned.
    const std::size_t hops = course.size() - 1;
    line += formatText(" (%d hop%s)", static_cast<int>(hops), hops == 1 ? "" : "s");
  }
  return line + kPipeLineEnd;
}

std::string noCourseMessage(int from, int to) {
  return formatText("** ERROR ** No known course from sector %d to sector %d.\r\n", from, to);
}

std::string nearPortLine(const NearPort& near) {
  std::string line = formatText("%3d %4d ", near.hops, near.port.sector) + tradeLetters(near.port);
  // Two passes over the products keep the three amounts together before the three percentages.
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d", product.stock);
  }
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d%%", product.percentFull);
  }
  return line + kPipeLineEnd;
}

std::string nearPortHeader() {
  // The widths must match nearPortLine. The percentage titles take 7 columns, not 6, because each
  // number there is followed by a percent sign.
  return formatText("%3s %4s %-3s %6s %6s %6s %7s %7s %7s", "hop", "sec", "B/S", "amt 1", "amt 2",
                    "amt 3", "full 1", "full 2", "full 3") +
         kPipeLineEnd;
}

namespace {

std::string hopsText(int hops) { return formatText("%d hop%s", hops, hops == 1 ? "" : "s"); }

// Products as a person numbers them: 1 to 3.
int productNumber(int product) { return product + 1; }

// "buys product 1", "sells product 2", "buys product 1 and sells product 2"; empty for any.
std::string tradeText(const PortTrade& trade) {
  std::string text;
  if (trade.buys) {
    text = formatText("buys product %d", productNumber(*trade.buys));
  }
  if (trade.sells) {
    // The joining word appears only when a buying part stands before it, so a trade that only
    // sells starts with "sells".
    text +=
        (text.empty() ? "" : " and ") + formatText("sells product %d", productNumber(*trade.sells));
  }
  return text;
}

// The sectors joined as a person lists them: "13", "13 and 14", "13, 14 and 15"; past five,
// the first five and how many more.
std::string sectorsText(const std::vector<int>& sectors) {
  constexpr std::size_t kNamed = 5;
  std::string text;
  const std::size_t named = std::min(sectors.size(), kNamed);
  for (std::size_t k = 0; k < named; ++k) {
    if (k > 0) {
      // Three sectors give "13, 14 and 15". With seven, the five named are joined by commas alone,
      // since " and 2 more" follows.
      text += k + 1 == named && sectors.size() <= kNamed ? " and " : ", ";
    }
    text += std::to_string(sectors[k]);
  }
  if (sectors.size() > kNamed) {
    text += formatText(" and %d more", static_cast<int>(sectors.size() - kNamed));
  }
  return text;
}

// Has no capital and no full stop, because it serves both as the end of a longer sentence and as
// the detour line.
std::string avoidedWayText(const AvoidedWay& way) {
  return "the shortest known way, " + hopsText(way.hops) + ", passes the avoided sector" +
         (way.avoided.size() == 1 ? " " : "s ") + sectorsText(way.avoided);
}

// The text of the reasons a list and a course share; empty for the others.
std::string sharedReasonText(const WhyNothing& why, int from) {
  switch (why.reason) {
    case NothingReason::startNotTravelled:
      return formatText("Sector %d is not travelled: its warps are unknown.", from);
    case NothingReason::beyondLimit:
      return "The nearest lies " + hopsText(why.hops) + " away.";
    case NothingReason::avoidedOnTheWay:
      return "Every known way passes an avoided sector: " + avoidedWayText(why.way) + ".";
    // These two are worded by the callers, since a list and a course say them differently; the
    // empty text tells the caller to go on.
    case NothingReason::noneKnown:
    case NothingReason::noKnownWay:
      break;
  }
  return "";
}

}  // namespace

// Built from left to right, for example: "No reported port that buys product 1 can be reached from
// sector 7 within 3 hops." The parts about trade and limit drop out when not asked for.
std::string nothingNearLine(NearKind kind, int sector, const PortTrade& trade, HopLimit within) {
  std::string line = "No ";
  switch (kind) {
    case NearKind::ports: {
      const std::string asked = tradeText(trade);
      line += "reported port" + (asked.empty() ? "" : " that " + asked);
      break;
    }
    case NearKind::frontier:
      line += "frontier sector";
      break;
    case NearKind::pairs:
      line += "trade pair";
      break;
  }
  line += formatText(" can be reached from sector %d", sector);
  if (within) {
    line += " within " + hopsText(*within);
  }
  return line + "." + kPipeLineEnd;
}

std::string nearFrontierLine(const NearFrontier& frontier) {
  return formatText("%3d %4d %4d", frontier.hops, frontier.sector, frontier.from) + kPipeLineEnd;
}

std::string nearFrontierHeader() {
  return formatText("%3s %4s %4s", "hop", "sec", "from") + kPipeLineEnd;
}

std::string nearPairLine(const NearPair& near, const PortReport& first, const PortReport& second) {
  // Lists what one port sells the other as number:units, so stored products 0 and 2 print as
  // "1:1520,3:400". It is called twice below with the roles exchanged.
  const auto sold = [](const std::vector<int>& products, const PortReport& seller,
                       const PortReport& buyer) {
    std::string text;
    for (const int product : products) {
      text += formatText("%s%d:%d", text.empty() ? "" : ",", productNumber(product),
                         tradedUnits(seller, buyer, product));
    }
    // The dash keeps the field in place when nothing goes that way, so a line split at blanks
    // still has seven fields.
    return text.empty() ? std::string("-") : text;
  };
  const TradePair& pair = near.pair;
  return formatText("%3d %4d %4d %6d %4d ", near.hops, pair.firstSector, pair.secondSector,
                    pair.volume, pair.rank) +
         sold(pair.firstSells, first, second) + " " + sold(pair.secondSells, second, first) +
         kPipeLineEnd;
}

std::string nearPairHeader() {
  return formatText("%3s %4s %4s %6s %4s %s %s", "hop", "sec1", "sec2", "volume", "rank", "1>2",
                    "2>1") +
         kPipeLineEnd;
}

std::string whyNothingText(const WhyNothing& why, int from, NearKind kind, const PortTrade& trade) {
  // The shared reasons come first, then the missing way; the wording by kind below is for
  // noneKnown, where there is nothing of that kind to reach from anywhere.
  if (std::string shared = sharedReasonText(why, from); !shared.empty()) {
    return shared;
  }
  if (why.reason == NothingReason::noKnownWay) {
    return formatText("The known warps from sector %d lead to none.", from);
  }
  switch (kind) {
    case NearKind::ports: {
      const std::string asked = tradeText(trade);
      // A trade asked for is named, since other ports may be reported: "No reported port buys
      // product 1 and sells product 2."
      return asked.empty() ? "The trader's computer reports no port."
                           : "No reported port " + asked + ".";
    }
    case NearKind::frontier:
      return "Every sector a known warp leads to is travelled: no frontier is known.";
    case NearKind::pairs:
      return "The trader knows no trade pair.";
  }
  return "";
}

std::string whyNoCourseText(const WhyNothing& why, int from, int to) {
  if (std::string shared = sharedReasonText(why, from); !shared.empty()) {
    return shared;
  }
  // Here some known warp may lead to the target, but not from this start; the last sentence is for
  // a target that no known warp leads to.
  if (why.reason == NothingReason::noKnownWay) {
    return formatText("The known warps from sector %d do not lead to sector %d.", from, to);
  }
  return formatText("No known warp leads to sector %d.", to);
}

std::string detourLine(const AvoidedWay& way) { return avoidedWayText(way) + kPipeLineEnd; }

}  // namespace orrel
