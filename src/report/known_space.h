// What the trader knows of the universe's shape: the warps out of every travelled sector and
// what is known of each warp's way back, how much of the universe has been seen, and the
// courses over the known warps.
//
// A warp is known when the trader has travelled its start (the start's warps are listed). Its
// state: both ways when the far end is travelled and lists the start; one way when the far end
// is travelled and does not list it; return unknown when the far end has not been travelled
// (or the warp names no sector at all, outside 1 to 1000).
//
// A course from A to B is a shortest way over known warps whose every sector between A and B is
// travelled and not avoided (A and B themselves may be avoided, B may be untravelled). Among
// equally short courses the first is kept, the courses compared sector by sector, smaller
// number first: a breadth-first search from A that takes each sector's warps in ascending order
// and keeps the first way it finds to every sector. From A to A the course has no warps.
#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "base/enum_words.h"
#include "gamedata/records.h"
#include "report/travel_lists.h"

namespace orrel {

enum class WarpState { bothWays, oneWay, returnUnknown };

// Each state's key ("oneWay") and its words where the outputs spell it out ("one way").
inline constexpr EnumWords kWarpStateWords[] = {
    {"bothWays", "both ways"}, {"oneWay", "one way"}, {"returnUnknown", "return unknown"}};

constexpr const EnumWords* wordTable(WarpState /*state*/) { return kWarpStateWords; }

// How much of the universe the trader has seen.
struct Exploration {
  int travelled = 0;           // sectors travelled
  int knownOnlyAsWarpEnd = 0;  // sectors not travelled that a known warp leads to
  std::vector<int> frontier;   // those sectors, ascending
};

using SectorSet = std::bitset<kSectorCount + 1>;  // by sector number; bit 0 unused

struct KnownSpace {
  SectorSet travelled;
  SectorSet avoided;
  // By sector number: the sectors its known warps lead to, ascending, each once, only those
  // naming a sector (empty for a sector not travelled).
  std::vector<std::vector<int>> warpEnds;
  // Parallel to the travelled sectors the space was made from: each shown warp's state.
  std::vector<std::vector<WarpState>> warpStates;
  Exploration exploration;
};

KnownSpace knownSpace(const std::vector<TravelledSector>& travelledSectors,
                      const std::vector<int>& avoidedSectors);

// The state of the warp from a travelled sector to `end`.
WarpState warpState(const KnownSpace& space, int start, int end);

// Every course from one sector: for each sector its number of warps from the start (nothing
// where no course reaches it) and the sector before it on its course.
struct CourseTree {
  int from = 0;
  std::vector<std::optional<int>> hops;  // by sector number
  std::vector<int> previous;             // by sector number; 0 for the start and the unreached
};

// `from` is a sector number, 1 to 1000.
CourseTree coursesFrom(const KnownSpace& space, int from);
// The same over other avoided sectors (none: the shortest known ways that ignore avoiding).
CourseTree coursesFrom(const KnownSpace& space, int from, const SectorSet& avoided);

// The sectors of the course from the tree's start to `to`, both ends included; nothing when
// no course reaches it.
std::optional<std::vector<int>> courseTo(const CourseTree& tree, int to);

// Both ends are sector numbers, 1 to 1000.
std::optional<std::vector<int>> course(const KnownSpace& space, int from, int to);

}  // namespace orrel
