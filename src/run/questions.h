// The answers of the questions about the trader's known space, as printed on standard output
// for a person or a script. Each line ends in the platform's own line end (kPipeLineEnd).
//
// --course FROM TO: one line, the sectors joined by " > " and the number of warps,
//   "1 > 22 > 436 > 500 (3 hops)", "1 > 2 (1 hop)", "7 (0 hops)"; quiet, the sectors alone,
//   separated by one blank: "1 22 436 500".
// --ports-near SECTOR: one line for each port, nearest first, in fixed columns:
//   columns 1-3    the warps from SECTOR, right-aligned
//   columns 5-8    the port's sector, right-aligned
//   columns 10-12  its trade in the port report's order, B where it buys, S where it sells
//   then three amounts and three percentages, each right-aligned in 6 columns after a blank, each
//   percentage followed by "%"; nothing reachable: one line saying so.
#pragma once

#include <string>
#include <vector>

#include "report/known_space.h"
#include "report/run_report.h"
#include "run/command_line.h"

namespace orrel {

// The answer of the line's question, from the report: its lines (printed even by a quiet run),
// or the failure that says there is none.
std::string answerOf(const CommandLine& line, const RunReport& report);

std::string courseLine(const std::vector<int>& course, bool quiet);

// The message of a course that the trader's warps do not give.
std::string noCourseMessage(int from, int to);

std::string nearPortLine(const NearPort& port);

// The line that stands alone when no listed port can be reached.
std::string noNearPortLine(int sector);

}  // namespace orrel
