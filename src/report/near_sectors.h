// What lies near a sector in the trader's known space: the listed ports (of a chosen trade), the
// frontier sectors and the trade pairs that courses from it reach, nearest first; and, where a
// question finds nothing or a course goes the long way round, why.
//
// Distance is the hops of the course (known_space.h). Lists go nearest first, then by sector
// (pairs: then by rank). A limit, where given, keeps only what lies at most that many hops away.
#pragma once

#include <optional>
#include <vector>

#include "report/known_space.h"
#include "report/port_reports.h"
#include "report/trade_pairs.h"

namespace orrel {

// The most hops a limit may name: more than any course can take.
inline constexpr int kMostHops = kSectorCount;

// How far a question looks: nothing for any distance.
using HopLimit = std::optional<int>;

// The trade a port must do to be listed: products (0 to 2, stored order) it buys and sells;
// nothing leaves that side open, and both together ask for a port that does both.
struct PortTrade {
  std::optional<int> buys{};
  std::optional<int> sells{};
};

bool tradesAs(const PortReport& port, const PortTrade& trade);

// A listed port that a course from the asking sector reaches.
struct NearPort {
  int hops = 0;
  PortReport port;
};

// Every listed port of that trade a course from the tree's start reaches (its own at 0 hops).
std::vector<NearPort> portsNear(const CourseTree& tree, const std::vector<PortReport>& ports,
                                const PortTrade& trade = {}, HopLimit within = {});

// A sector known only as a warp's far end, with the travelled sector whose warp leads to it:
// the one before it on the course, or (for the start itself) the first that lists it.
struct NearFrontier {
  int hops = 0;
  int sector = 0;
  int from = 0;
};

std::vector<NearFrontier> frontierNear(const KnownSpace& space, const CourseTree& tree,
                                       HopLimit within = {});

// A trade pair and the hops to its nearer end.
struct NearPair {
  int hops = 0;
  TradePair pair;
};

std::vector<NearPair> pairsNear(const CourseTree& tree, const std::vector<TradePair>& pairs,
                                HopLimit within = {});

// Why a question found nothing, as one of these:
enum class NothingReason {
  noneKnown,          // nothing of that kind is known at all
  startNotTravelled,  // the start's warps are unknown
  beyondLimit,        // the nearest lies further than the limit: `hops` away
  avoidedOnTheWay,    // every known way passes avoided sectors: `way` is the shortest of them
  noKnownWay,         // no known way leads from the start to any of them
};

// The shortest known way that ignores avoiding, as far as it matters: its hops and the avoided
// sectors it passes (not its ends), in course order.
struct AvoidedWay {
  int hops = 0;
  std::vector<int> avoided;
};

struct WhyNothing {
  NothingReason reason = NothingReason::noneKnown;
  int hops = 0;      // beyondLimit: the nearest's hops
  AvoidedWay way{};  // avoidedOnTheWay
};

// Why a question found none of `targets` by the courses of `tree` (within its limit, if it has
// one: a target that a course reaches lies beyond it).
WhyNothing whyNothing(const KnownSpace& space, const CourseTree& tree, const SectorSet& targets);

// Where the course from `from` to `to` (which exists) is longer than the shortest known way
// that ignores avoiding: that way; nothing where the course is as short.
std::optional<AvoidedWay> detour(const KnownSpace& space, const CourseTree& tree, int to);

// The sectors a question looks for, for whyNothing. A course looks for its end, where a known
// warp leads there at all (or it is the start).
SectorSet courseEnd(const KnownSpace& space, int from, int to);
SectorSet portSectors(const std::vector<PortReport>& ports, const PortTrade& trade);
SectorSet frontierSectors(const KnownSpace& space);
SectorSet pairSectors(const std::vector<TradePair>& pairs);

}  // namespace orrel
