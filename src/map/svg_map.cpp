#include "map/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "base/cp437.h"
#include "base/markup_text.h"
#include "base/number_format.h"
#include "base/text_fields.h"
#include "map/map_style.h"
#include "report/warp_facts.h"

namespace orrel {

namespace {

// The picture's frame: a margin all round, the title above the sectors, the legend below.
constexpr std::int64_t kMargin = 30;
// Holds the title's baseline at 30 and the timestamp's at 48.
constexpr std::int64_t kTitleHeight = 56;
// Room for three rows centred 24, 64 and 104 below the legend's top.
constexpr std::int64_t kLegendHeight = 136;
// The least width inside the margins, so that a small map does not cut the legend off.
constexpr std::int64_t kLegendWidth = 720;

// A coordinate to a tenth of a unit, as text: "12", "12.5", "-3.2".
std::string coordinate(double value) {
  // Rounding once to whole tenths lets carries work out by themselves: 2.96 becomes 30 and prints
  // as 3. It also avoids a negative zero, since -0.04 rounds to 0 and gets no sign.
  const long long tenths = std::llround(value * 10.0);
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + magnitude % 10);
  }
  return text;
}

std::string whole(std::int64_t value) { return std::to_string(value); }

// Appends each piece in turn (one append a piece, never a chain of temporary strings).
template <typename... Pieces>
void put(std::string& out, const Pieces&... pieces) {
  (out.append(std::string_view(pieces)), ...);
}

bool corporate(OwnerClass owner) { return owner == OwnerClass::corporate; }

std::string hoverText(const KnownSector& sector) {
  std::string text;
  put(text, "Sector ", std::to_string(sector.number));
  text += sector.travelled != nullptr ? " (travelled)" : " (not travelled)";
  if (sector.stardock) {
    text += "\nStarDock";
  }
  if (sector.port) {
    put(text, "\nPort ", tradeLetters(*sector.port), ":");
    text_field::appendFields(text, text_field::each(sector.port->products, listedProduct));
  }
  if (sector.fighters) {
    put(text, "\nFighters: ", formatGrouped(sector.fighters->fighters), " ",
        ownerWord(sector.fighters->owner));
    if (sector.fighters->mode) {
      put(text, ", ", wordsOf(*sector.fighters->mode));
    }
  }
  if (sector.mines) {
    put(text, "\nMines: ", formatGrouped(sector.mines->mines), " ", ownerWord(sector.mines->owner));
  }
  if (sector.avoided) {
    text += "\nAvoided";
  }
  if (sector.travelled != nullptr) {
    const std::span<const std::int16_t> warps = sector.travelled->shownWarps();
    text += "\nWarps:";
    if (warps.empty()) {
      text += " none";
    }
    for (const int warp : warps) {
      put(text, " ", std::to_string(warp));
    }
  }
  return text;
}

// The shapes of a sector's marker, drawn alike on the map and in its legend. The face: the
// circle with the sector's number, and under it the port's letters when there are any.
void writeFace(std::string& out, double x, double y, std::string_view number,
               std::string_view letters) {
  put(out, "<circle class=\"dot\" cx=\"", coordinate(x), "\" cy=\"", coordinate(y), "\" r=\"",
      coordinate(kMarkerRadius), "\"/>");
  put(out, "<text class=\"num\" x=\"", coordinate(x), "\" y=\"",
      coordinate(letters.empty() ? y + 3.5 : y + 0.5), "\">", number, "</text>");
  if (!letters.empty()) {
    put(out, "<text class=\"trade\" x=\"", coordinate(x), "\" y=\"", coordinate(y + 9.5), "\">",
        letters, "</text>");
  }
}

// The dashed red ring of an avoided sector.
void writeAvoidRing(std::string& out, double x, double y, std::string_view radius) {
  put(out, "<circle class=\"avoid\" cx=\"", coordinate(x), "\" cy=\"", coordinate(y), "\" r=\"",
      radius, "\"/>");
}

// Fighters: a small triangle, point up, centred on (x, y); `owner` is "fp" or "fc".
void writeFighterBadge(std::string& out, std::string_view owner, double x, double y) {
  put(out, "<path class=\"fig ", owner, "\" d=\"M", coordinate(x), ",", coordinate(y - 5.5), "L",
      coordinate(x + 5.5), ",", coordinate(y + 4.0), "L", coordinate(x - 5.5), ",",
      coordinate(y + 4.0), "z\"/>");
}

// Mines: a small diamond centred on (x, y); `owner` is "mp" or "mc".
void writeMineBadge(std::string& out, std::string_view owner, double x, double y) {
  put(out, "<path class=\"mine ", owner, "\" d=\"M", coordinate(x), ",", coordinate(y - 5.0), "L",
      coordinate(x + 5.0), ",", coordinate(y), "L", coordinate(x), ",", coordinate(y + 5.0), "L",
      coordinate(x - 5.0), ",", coordinate(y), "z\"/>");
}

// A sector's marker: its circle and number, the port's letters, and its badges: fighters at the
// upper left, mines at the upper right, a dashed red ring when it is avoided.
void writeMarker(std::string& out, const KnownSector& sector, double x, double y) {
  std::string classes = "sector";
  // Faint where the trader has not been: dashed for a warp's far end, solid for a sector known
  // otherwise (avoided, fighters, mines, the StarDock).
  classes += sector.travelled != nullptr ? " travelled" : sector.warpEnd ? " far" : " known";
  if (sector.port) {
    classes += " port";
  }
  if (sector.stardock) {
    classes += " dock";
  }
  put(out, "<g id=\"s", std::to_string(sector.number), "\" class=\"", classes, "\">");
  put(out, "<title>", markupText(hoverText(sector)), "</title>");
  if (sector.avoided) {
    writeAvoidRing(out, x, y, "19");
  }
  writeFace(out, x, y, std::to_string(sector.number),
            sector.port ? tradeLetters(*sector.port) : std::string());
  if (sector.fighters) {
    writeFighterBadge(out, corporate(sector.fighters->owner) ? "fc" : "fp", x - 12.0, y - 12.0);
  }
  if (sector.mines) {
    writeMineBadge(out, corporate(sector.mines->owner) ? "mc" : "mp", x + 12.0, y - 12.0);
  }
  out += "</g>\n";
}

struct Place {
  double x = 0.0;
  double y = 0.0;
};

// What hovering over a trade pair shows: its sectors, volume and rank, and for each way the
// products that go (numbered 1 to 3 in the port report's order) with the units of each.
std::string pairHoverText(const TradePair& pair, const SectorGraph& graph, const SectorJoin& join) {
  // Both ends must have a port, and join.from must be the pair's first sector: the ports are taken
  // from the join but matched with the sector numbers and product lists of the trade pair. Swapped
  // ends would give the units from the wrong stocks.
  const PortReport& first = *graph.sectors[join.from].port;
  const PortReport& second = *graph.sectors[join.to].port;
  std::string text;
  put(text, "Trade pair ", std::to_string(pair.firstSector), " - ",
      std::to_string(pair.secondSector), ": volume ", formatGrouped(pair.volume), ", rank ",
      std::to_string(pair.rank));
  // sold holds product indices from 0. With 0 and 2 in it, the line lists product 1 and product 3,
  // the separator turning into a comma after the first.
  const auto way = [&text](int from, int to, const std::vector<int>& sold, const PortReport& seller,
                           const PortReport& buyer) {
    put(text, "\n", std::to_string(from), " to ", std::to_string(to), ":");
    const char* separator = " ";
    for (const int product : sold) {
      put(text, separator, "product ", std::to_string(product + 1), " (",
          formatGrouped(tradedUnits(seller, buyer, product)), ")");
      separator = ", ";
    }
  };
  way(pair.firstSector, pair.secondSector, pair.firstSells, first, second);
  way(pair.secondSector, pair.firstSector, pair.secondSells, second, first);
  return text;
}

// The line of a warp from rim to rim; a one-way warp stops short of its far end's rim by the
// arrowhead's length, so that the arrow's point touches the circle. A trade pair's line carries
// its hover text.
void writeWarp(std::string& out, const SectorJoin& warp, const SectorGraph& graph, const Place& a,
               const Place& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // At a radius of 16, a line of 34 or less is dropped. This also keeps zero out of the divisions
  // below when two centres coincide.
  if (length <= 2.0 * kMarkerRadius + 2.0) {
    return;  // the markers touch: nothing of the line would show
  }
  const double ux = dx / length;
  const double uy = dy / length;
  const double start = kMarkerRadius;
  const bool arrow = warp.state == WarpState::oneWay;
  // With centres 100 apart and a radius of 16, a line runs from 16 to 84, or to 83 with an arrow.
  // The arrow's point lies on the line's end, and the spare unit clears the outer half of an
  // ordinary 1.5-wide rim.
  const double end = length - kMarkerRadius - (arrow ? 1.0 : 0.0);
  std::string classes = "warp";
  if (arrow) {
    classes += " oneway";
  }
  if (warp.state == WarpState::returnUnknown) {
    classes += " unknown";
  }
  if (warp.tradePair != nullptr) {
    classes += " pair";
  }
  // The join holds indices; the attributes carry the sector numbers.
  const int from = graph.sectors[warp.from].number;
  const int to = graph.sectors[warp.to].number;
  put(out, "<line class=\"", classes, "\" data-from=\"", std::to_string(from), "\" data-to=\"",
      std::to_string(to), "\" x1=\"", coordinate(a.x + start * ux), "\" y1=\"",
      coordinate(a.y + start * uy), "\" x2=\"", coordinate(a.x + end * ux), "\" y2=\"",
      coordinate(a.y + end * uy), "\"");
  if (warp.tradePair != nullptr) {
    put(out, "><title>", markupText(pairHoverText(*warp.tradePair, graph, warp)),
        "</title></line>\n");
  } else {
    out += "/>\n";
  }
}

void writeLegend(std::string& out, double top) {
  out += "<g class=\"legend\">\n";
  const double row1 = top + 24.0;
  const double row2 = top + 64.0;
  const double row3 = top + 104.0;
  const auto label = [&out](double x, double y, std::string_view text) {
    put(out, "<text x=\"", coordinate(x), "\" y=\"", coordinate(y + 4.0), "\">", text, "</text>");
  };
  const auto sample = [&out](double x, double y, const char* classes, const char* number,
                             const char* letters) {
    put(out, "<g class=\"", std::string(classes), "\">");
    writeFace(out, x, y, number, letters);
    out += "</g>";
  };
  // The sectors.
  double x = kMargin + 16.0;
  sample(x, row1, "travelled", "12", "");
  label(x + 22.0, row1, "travelled");
  x += 110.0;
  sample(x, row1, "far", "34", "");
  label(x + 22.0, row1, "known only as a warp's end");
  x += 210.0;
  sample(x, row1, "known", "56", "");
  label(x + 22.0, row1, "known otherwise: avoided, fighters, StarDock");

  // What a sector holds.
  x = kMargin + 16.0;
  sample(x, row2, "travelled port", "78", "BSS");
  label(x + 22.0, row2, "port: B buys, S sells (3 products)");
  x += 250.0;
  sample(x, row2, "travelled dock", "90", "");
  label(x + 22.0, row2, "StarDock");
  x += 100.0;
  writeAvoidRing(out, x, row2, "9");
  label(x + 16.0, row2, "avoided");
  x += 80.0;
  writeFighterBadge(out, "fp", x, row2);
  writeFighterBadge(out, "fc", x + 14.0, row2);
  label(x + 26.0, row2, "fighters (personal, corp)");

  // The mines, and the warps by what is known of their way back.
  x = kMargin + 16.0;
  writeMineBadge(out, "mp", x, row3);
  writeMineBadge(out, "mc", x + 13.0, row3);
  label(x + 25.0, row3, "mines (personal, corp)");
  x += 175.0;
  const auto warp = [&out, &label, row3](double at, const char* classes, std::string_view text) {
    put(out, "<line class=\"", std::string(classes), "\" x1=\"", coordinate(at), "\" y1=\"",
        coordinate(row3), "\" x2=\"", coordinate(at + 28.0), "\" y2=\"", coordinate(row3), "\"/>");
    label(at + 34.0, row3, text);
  };
  warp(x, "warp", wordsOf(WarpState::bothWays));
  x += 100.0;
  warp(x, "warp oneway", wordsOf(WarpState::oneWay));
  x += 90.0;
  warp(x, "warp unknown", wordsOf(WarpState::returnUnknown));
  x += 130.0;
  warp(x, "warp pair", "trade pair");
  out += "\n</g>\n";
}

}  // namespace

// A node is a sector's index, so the layout's points come back in the order of the sectors. Joins
// are turned to put the lower index first and then sorted, as MapGraph asks: one from 7 to 3
// becomes 3, 7. Repeated pairs are not dropped, so the joins must hold each once.
MapGraph mapGraph(const SectorGraph& sectors) {
  MapGraph graph;
  graph.nodeCount = static_cast<int>(sectors.sectors.size());
  for (const SectorJoin& join : sectors.joins) {
    graph.edges.emplace_back(static_cast<int>(std::min(join.from, join.to)),
                             static_cast<int>(std::max(join.from, join.to)));
  }
  std::sort(graph.edges.begin(), graph.edges.end());
  return graph;
}

std::string mapTitle(const RunReport& report) {
  return withControlGlyphs(report.storedName) + " \xE2\x80\x94 " + report.timestamp;
}

std::string mapDocument(const RunReport& report) {
  const SectorGraph& graph = warpFacts(report).graph;
  const std::string traderName = withControlGlyphs(report.storedName);
  const std::vector<MapPoint> points = layOutMap(mapGraph(graph), kMapSpacing);
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  for (const MapPoint& p : points) {
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  // Marker centres start one margin and one marker in from the edge.
  const double inset = static_cast<double>(kMargin) + 20.0;
  const std::int64_t width = std::max(right + 2 * (kMargin + 20), kLegendWidth + 2 * kMargin);
  const std::int64_t sectorsBottom = kTitleHeight + bottom + 2 * (kMargin + 20);
  const std::int64_t height = sectorsBottom + kLegendHeight;
  std::vector<Place> places(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    places[i] = {static_cast<double>(points[i].x) + inset,
                 static_cast<double>(points[i].y) + inset + static_cast<double>(kTitleHeight)};
  }

  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // No size of its own: a browser scales the drawing to its window, proportions kept, and a
  // renderer draws it at the view box's size.
  put(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ", whole(width),
      " ", whole(height), "\">\n");
  put(out, "<title>", markupText(mapTitle(report)), "</title>\n");
  // The drawing's style sheet, src/map/map_style.css, built into the program.
  put(out, "<style>\n", kMapStyle, "</style>\n");
  out +=
      "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
      "markerWidth=\"8\" markerHeight=\"8\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
      "<path d=\"M0,0L10,5L0,10z\" fill=\"#8a6db3\"/></marker></defs>\n";
  put(out, "<rect width=\"", whole(width), "\" height=\"", whole(height),
      "\" fill=\"#fbfaf6\"/>\n");
  put(out, "<text class=\"title\" x=\"", whole(kMargin), "\" y=\"", whole(kMargin), "\">",
      markupText(traderName), "</text>\n");
  put(out, "<text class=\"stamp\" x=\"", whole(kMargin), "\" y=\"", whole(kMargin + 18), "\">",
      markupText(report.timestamp), "</text>\n");
  out += "<g id=\"warps\">\n";
  for (const SectorJoin& warp : graph.joins) {
    if (warp.tradePair == nullptr) {
      writeWarp(out, warp, graph, places[warp.from], places[warp.to]);
    }
  }
  // The trade pairs above the other warps, so that they stand out where lines cross.
  for (const SectorJoin& warp : graph.joins) {
    if (warp.tradePair != nullptr) {
      writeWarp(out, warp, graph, places[warp.from], places[warp.to]);
    }
  }
  out += "</g>\n<g id=\"sectors\">\n";
  for (std::size_t i = 0; i < graph.sectors.size(); ++i) {
    writeMarker(out, graph.sectors[i], places[i].x, places[i].y);
  }
  out += "</g>\n";
  writeLegend(out, static_cast<double>(sectorsBottom));
  out += "</svg>\n";
  return out;
}

}  // namespace orrel
