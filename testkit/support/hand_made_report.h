// A small report made by hand, holding a little of everything a run shows, for the tests of the
// outputs written from a report: each output's text for it is worked out by hand beside them.
#pragma once

#include <cstdint>
#include <vector>

#include "report/run_report.h"

namespace orrel::testkit {

// At 15:07:09 UTC on Friday 5 January 2024 (TZ "UTC0"): trader "Mira" (typed "mira"), player
// 7 of corporation 2, in a game running for 7 days, with a StarDock in sector 77.
//   fighters  3: 1,500 personal defensive; 8: 250 corporate toll with 12,345.5 credits;
//             9: 5 personal in a mode the game does not know (total 1,755, tolls 12,345.5)
//   mines     4: 10 corporate
//   avoided   17 and 300
//   travelled 1 (warps 2, 3; no port) and 2 (no warps; port 5)
//   ports     sector 2, port 5: 100 at 50% sold, -3 at 0% bought, 32,767 at 100% sold
RunReport handMadeReport();

// A travelled sector of a report made by hand: its warps in the order given, and the port slot
// `port` (0, none).
TravelledSector travelledSector(int sector, const std::vector<std::int16_t>& warps,
                                std::int16_t port = 0);

// A listed port of a report made by hand, in port slot `sector` of that sector, from its three
// trade letters ("BSS": B buys, S sells), with no stock.
PortReport listedPort(int sector, const char* letters);

}  // namespace orrel::testkit
