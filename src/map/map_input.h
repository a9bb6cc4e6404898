// What the map draws, as plain data: every sector it shows with what the trader knows of it.
// The run fills it from the listings' and scans' figures; the layout and the drawing read
// nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orrel {

inline constexpr int kMapProductCount = 3;

struct MapProduct {
  std::int16_t stock = 0;
  std::int16_t percentFull = 0;
  bool buying = false;  // the port buys it ("B"); otherwise it sells it ("S")
};

struct MapPort {
  std::array<MapProduct, kMapProductCount> products{};
};

enum class MapOwner { personal, corporate };

struct MapFighters {
  std::int32_t count = 0;
  MapOwner owner = MapOwner::personal;
  std::string mode;  // "Defensive", "Charge Toll", "Offensive", or empty for an unknown mode
};

struct MapMines {
  std::int32_t count = 0;
  MapOwner owner = MapOwner::personal;
};

struct MapSector {
  int number = 0;
  // Travelled: its warps are known. Otherwise the trader knows it only as a warp's far end, or
  // through a deployment, the avoided list or the StarDock.
  bool travelled = false;
  std::vector<int> warps;  // as the warp listing shows them (travelled sectors only)
  std::optional<MapPort> port;
  std::optional<MapFighters> fighters;
  std::optional<MapMines> mines;
  bool avoided = false;
  bool stardock = false;
};

// Two port sectors with warps both ways, each selling a product the other buys.
struct MapTradePair {
  int first = 0;  // the lower sector number
  int second = 0;
};

struct MapInput {
  std::string traderName;          // UTF-8, for display
  std::string timestamp;           // the status screen's
  std::vector<MapSector> sectors;  // ascending by number, each once
  std::vector<MapTradePair> tradePairs;
};

}  // namespace orrel
