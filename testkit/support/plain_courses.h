// Small universes for the tests of the known space: written out as the interrogation lists
// them, drawn at random from a seed, and the course rule worked out a second, plain way to
// compare the known space's answers with.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "report/port_reports.h"
#include "report/travel_lists.h"

namespace orrel::testkit {

// Each travelled sector with its warps as the interrogation lists them.
using Warps = std::map<int, std::vector<std::int16_t>>;

std::vector<TravelledSector> travelledList(const Warps& warps);

using Course = std::optional<std::vector<int>>;

// A universe of sectors 1 to `sectors` drawn from `seed`: some travelled, with up to six warps
// each (now and then to itself, repeated, or naming no sector), some avoided, and a listed port
// of random trade and stocks in some travelled sectors.
struct DrawnUniverse {
  Warps warps;
  std::set<int> avoided;
  std::vector<PortReport> ports;  // ascending by sector
};

DrawnUniverse drawnUniverse(unsigned seed, int sectors);

// The rules worked out another way: how many warps a course from each sector to `to` needs
// (relaxed until nothing changes), then the course built step by step, always the smallest next
// sector that still leaves a shortest way.
struct PlainRules {
  const Warps& warps;
  const std::set<int>& avoided;

  bool leadsOn(int sector) const;
  std::vector<int> ends(int sector) const;
  Course course(int from, int to) const;
};

}  // namespace orrel::testkit
