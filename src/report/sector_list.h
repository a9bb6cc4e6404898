// The room of a list that has an entry for some of the 1000 sectors.
#pragma once

#include <vector>

#include "gamedata/records.h"

namespace orrel {

// An empty list with room for an entry for every sector: it never moves while it grows (each
// move would leave the room it had behind, already touched), and only the room its entries
// fill ever becomes resident.
template <typename Entry>
std::vector<Entry> sectorList() {
  std::vector<Entry> list;
  list.reserve(kSectorCount);
  return list;
}

}  // namespace orrel
