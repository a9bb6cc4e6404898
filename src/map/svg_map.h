// The map as one standalone SVG document: the sectors the trader knows, laid out by the warp
// graph, with their ports, deployments and warps, a title and a legend.
#pragma once

#include <string>
#include <vector>

#include "map/map_layout.h"
#include "report/run_report.h"
#include "report/sector_graph.h"

namespace orrel {

// A sector marker's circle, and how far apart two markers' centres stand at least (a marker's
// badges and rings reach a little beyond its circle).
inline constexpr double kMarkerRadius = 15.0;
inline constexpr MapSpacing kMapSpacing{80.0, 44.0, kMarkerRadius};

// One node per known sector, in the graph's order; one edge per join.
MapGraph mapGraph(const SectorGraph& sectors);

// The map's title, plain text: the trader's stored name as the drawing shows it, a dash and the
// run's timestamp. The drawing and the page carry it alike.
std::string mapTitle(const RunReport& report);

// The document's text, UTF-8, ending in a line feed. Every coordinate is a whole or a tenth of a
// unit, written without the C library's floating-point formatting.
std::string mapDocument(const RunReport& report);

}  // namespace orrel
