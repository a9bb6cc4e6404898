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
// --frontier-near SECTOR: one line for each frontier sector, nearest first: the warps from
//   SECTOR in columns 1-3, the sector in 5-8, the travelled sector whose warp leads there in
//   10-13.
// --pairs-near SECTOR: one line for each trade pair, nearest first: the warps to its nearer end
//   in columns 1-3, its two sectors in 5-8 and 10-13, its volume in 15-20, its rank in 22-25,
//   then what goes from the first to the second and what comes back, each as the products'
//   numbers with their units ("1:1520,3:400").
// Without --quiet a list begins with a line naming its columns. Where a question finds nothing,
// or a course goes the long way round, one more line says why (whyNothingText, detourLine).
#pragma once

#include <string>
#include <vector>

#include "report/near_sectors.h"
#include "report/run_report.h"
#include "run/command_line.h"

namespace orrel {

// The answer of the line's question, from the report: its lines for standard output (printed
// even by a quiet run), and where it found nothing, why, for a person; or the failure that says
// there is no course.
struct Answer {
  std::string text;
  std::string why;  // one sentence without a line end; empty when something was found
};

Answer answerOf(const CommandLine& line, const RunReport& report);

std::string courseLine(const std::vector<int>& course, bool quiet);

// The message of a course that the trader's warps do not give.
std::string noCourseMessage(int from, int to);

std::string nearPortLine(const NearPort& port);
std::string nearPortHeader();

// What a list question asks for, as its "nothing" line names it.
enum class NearKind { ports, frontier, pairs };

// The line that stands alone when nothing of the kind asked for can be reached.
std::string nothingNearLine(NearKind kind, int sector, const PortTrade& trade = {},
                            HopLimit within = {});

std::string nearFrontierLine(const NearFrontier& frontier);
std::string nearFrontierHeader();

// The pair's line; `first` and `second` are the reports on its two ports.
std::string nearPairLine(const NearPair& pair, const PortReport& first, const PortReport& second);
std::string nearPairHeader();

// Why a list question, or a course from `from` to `to`, found nothing, for a person: one
// sentence without a line end.
std::string whyNothingText(const WhyNothing& why, int from, NearKind kind,
                           const PortTrade& trade = {});
std::string whyNoCourseText(const WhyNothing& why, int from, int to);

// The line after a course that goes round avoided sectors: "the shortest known way, 2 hops,
// passes the avoided sector 13".
std::string detourLine(const AvoidedWay& way);

}  // namespace orrel
