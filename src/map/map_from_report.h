// The map's input from the run's report: the sectors the trader knows and what the report says
// of each.
#pragma once

#include "map/map_input.h"
#include "report/run_report.h"

namespace orrel {

// Every travelled sector, every sector a travelled sector's warp leads to, and every sector
// with the trader's fighters or mines, avoided, or holding the StarDock: each once, ascending.
MapInput mapInput(const RunReport& report);

}  // namespace orrel
