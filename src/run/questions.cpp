#include "run/questions.h"

#include <algorithm>

#include "base/text_format.h"
#include "platform/console.h"

namespace orrel {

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
