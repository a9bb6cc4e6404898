#include "run/questions.h"

#include <algorithm>
#include <optional>

#include "base/failure.h"
#include "base/text_format.h"
#include "platform/console.h"
#include "run/run.h"

namespace orrel {

void writeProduct(Console& console, std::string_view text) {
  std::string errorText;
  if (!console.writeProduct(text, errorText)) {
    failWithSystemError(kStandardOutputFailure, errorText);
  }
}

namespace {

std::string hintLine(const std::string& text) { return kHintPrefix + text + "\r\n"; }

// The product a person numbered (1 to 3), as the report numbers it.
std::optional<int> storedProduct(const std::optional<int>& typed) {
  return typed ? std::optional<int>(*typed - 1) : std::nullopt;
}

void answerCourse(const CommandLine& line, const RunReport& report, Console& console) {
  const KnownSpace& space = *report.knownSpace;
  const int from = line.sectors[0];
  const int to = line.sectors[1];
  const CourseTree tree = coursesFrom(space, from);
  const std::optional<std::vector<int>> found = courseTo(tree, to);
  if (!found) {
    fail(noCourseMessage(from, to),
         whyNoCourseText(whyNothing(space, tree, courseEnd(space, from, to)), from, to));
  }
  writeProduct(console, courseLine(*found, line.quiet));
  if (!line.quiet) {
    if (const std::optional<AvoidedWay> way = detour(space, tree, to)) {
      writeProduct(console, detourLine(*way));
    }
  }
}

// The report on the port of a sector the report lists.
const PortReport& portIn(const RunReport& report, int sector) {
  return *std::lower_bound(report.ports.begin(), report.ports.end(), sector,
                           [](const PortReport& port, int wanted) { return port.sector < wanted; });
}

// A list: its header (unless quiet), its lines, or the line that stands alone and why.
template <typename Entry, typename Line>
void answerList(const CommandLine& line, const std::vector<Entry>& found, const std::string& header,
                Line entryLine, NearKind kind, const PortTrade& trade, const WhyNothing& why,
                Console& console) {
  const int from = line.sectors[0];
  if (found.empty()) {
    writeProduct(console, nothingNearLine(kind, from, trade, line.within));
    console.writeErr(hintLine(whyNothingText(why, from, kind, trade)));
    return;
  }
  if (!line.quiet) {
    writeProduct(console, header);
  }
  for (const Entry& entry : found) {
    writeProduct(console, entryLine(entry));
  }
}

}  // namespace

void answerQuestion(const CommandLine& line, const RunReport& report, Console& console) {
  if (line.request == Request::course) {
    answerCourse(line, report, console);
    return;
  }
  const KnownSpace& space = *report.knownSpace;
  const CourseTree tree = coursesFrom(space, line.sectors[0]);
  const PortTrade trade{storedProduct(line.buys), storedProduct(line.sells)};
  // Why is worked out only when nothing is found.
  const auto why = [&](const auto& found, const SectorSet& targets) {
    return found.empty() ? whyNothing(space, tree, targets) : WhyNothing{};
  };
  switch (line.request) {
    case Request::portsNear: {
      const std::vector<NearPort> found = portsNear(tree, report.ports, trade, line.within);
      answerList(line, found, nearPortHeader(), nearPortLine, NearKind::ports, trade,
                 why(found, portSectors(report.ports, trade)), console);
      return;
    }
    case Request::frontierNear: {
      const std::vector<NearFrontier> found = frontierNear(space, tree, line.within);
      answerList(line, found, nearFrontierHeader(), nearFrontierLine, NearKind::frontier, {},
                 why(found, frontierSectors(space)), console);
      return;
    }
    case Request::pairsNear: {
      const std::vector<NearPair> found = pairsNear(tree, report.tradePairs, line.within);
      const auto pairLine = [&report](const NearPair& near) {
        return nearPairLine(near, portIn(report, near.pair.firstSector),
                            portIn(report, near.pair.secondSector));
      };
      answerList(line, found, nearPairHeader(), pairLine, NearKind::pairs, {},
                 why(found, pairSectors(report.tradePairs)), console);
      return;
    }
    default:
      return;
  }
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
    const std::size_t hops = course.size() - 1;
    line += formatText(" (%d hop%s)", static_cast<int>(hops), hops == 1 ? "" : "s");
  }
  return line + kPipeLineEnd;
}

std::string noCourseMessage(int from, int to) {
  return formatText("** ERROR ** No known course from sector %d to sector %d.\r\n", from, to);
}

std::string nearPortLine(const NearPort& near) {
  std::string line = formatText("%3d %4d ", near.hops, near.port.sector);
  for (const ProductReport& product : near.port.products) {
    line += product.buying ? 'B' : 'S';
  }
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d", product.stock);
  }
  for (const ProductReport& product : near.port.products) {
    line += formatText(" %6d%%", product.percentFull);
  }
  return line + kPipeLineEnd;
}

std::string nearPortHeader() {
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
      text += k + 1 == named && sectors.size() <= kNamed ? " and " : ", ";
    }
    text += std::to_string(sectors[k]);
  }
  if (sectors.size() > kNamed) {
    text += formatText(" and %d more", static_cast<int>(sectors.size() - kNamed));
  }
  return text;
}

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
    case NothingReason::noneKnown:
    case NothingReason::noKnownWay:
      break;
  }
  return "";
}

}  // namespace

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
  const auto sold = [](const std::vector<int>& products, const PortReport& seller,
                       const PortReport& buyer) {
    std::string text;
    for (const int product : products) {
      text += formatText("%s%d:%d", text.empty() ? "" : ",", productNumber(product),
                         tradedUnits(seller, buyer, product));
    }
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
  if (std::string shared = sharedReasonText(why, from); !shared.empty()) {
    return shared;
  }
  if (why.reason == NothingReason::noKnownWay) {
    return formatText("The known warps from sector %d lead to none.", from);
  }
  switch (kind) {
    case NearKind::ports: {
      const std::string asked = tradeText(trade);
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
  if (why.reason == NothingReason::noKnownWay) {
    return formatText("The known warps from sector %d do not lead to sector %d.", from, to);
  }
  return formatText("No known warp leads to sector %d.", to);
}

std::string detourLine(const AvoidedWay& way) { return avoidedWayText(way) + kPipeLineEnd; }

}  // namespace orrel
