// What changed between an earlier export and the present report of the same trader in the same
// game: the trader's fighters and mines, the tolls they collected, the listed ports, the known
// space and the trade pairs, in that order, the most urgent first.
//
// Regeneration alone is no change. A port counts as traded when its stored state (the stocks
// of its last update, or the time of that update) differs; a trade pair's rank counts as
// changed only when it differs with both sides' stocks taken at one moment (the earlier one:
// the present stored state brought up to it), so that stocks that merely grew move no pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/earlier_export.h"
#include "report/known_space.h"
#include "report/run_report.h"

namespace orrel {

// A sector's fighters then and now; nothing where none were (or are) listed.
struct FighterChange {
  std::int16_t sector = 0;
  std::optional<FighterDeployment> then;
  std::optional<FighterDeployment> now;
};

struct MineChange {
  std::int16_t sector = 0;
  std::optional<MineDeployment> then;
  std::optional<MineDeployment> now;
};

// Whole credits as the scan showed them (0 where it showed none); infinity for "inf".
struct TollChange {
  std::int16_t sector = 0;
  double then = 0.0;
  double now = 0.0;
};

template <typename Value>
struct TotalChange {
  Value then{};
  Value now{};
};

struct PortChange {
  enum class What { traded, listed, unlisted };
  What what = What::traded;
  std::int16_t sector = 0;
  PortReport then;  // traded or no longer listed: the port as it was reported
  PortReport now;   // traded or newly listed: the port as it is reported
};

// A sector added to or gone from a list (the travelled sectors, the avoided ones).
struct SectorChange {
  std::int16_t sector = 0;
  bool added = false;
};

// A known warp newly known, gone, or changed in what is known of its way back.
struct WarpChange {
  std::int16_t start = 0;
  std::int16_t end = 0;
  std::optional<WarpState> then;
  std::optional<WarpState> now;
};

// A trade pair new (no rank then), gone (no rank now) or changed in rank, with the ranks its
// exports show.
struct PairChange {
  int firstSector = 0;
  int secondSector = 0;
  std::optional<int> rankThen;
  std::optional<int> rankNow;
};

struct ExportChanges {
  std::vector<FighterChange> fighters;
  TotalChange<std::int32_t> fighterTotal;
  std::vector<MineChange> mines;
  TotalChange<std::int32_t> mineTotal;
  std::vector<TollChange> tolls;
  TotalChange<double> tollTotal;
  std::vector<PortChange> ports;
  // Whether the earlier export held the ports' stored state, without which a trade cannot be
  // told from regeneration: an export made before it had those keys.
  bool portTradesCompared = true;
  std::vector<SectorChange> travelled;
  std::vector<WarpChange> warps;
  std::vector<SectorChange> avoided;
  TotalChange<int> frontier;  // the numbers of frontier sectors
  std::vector<PairChange> pairs;

  bool nothingChanged() const;
};

// The changes from `earlier` to `now`.
// Contract: earlier is of the same trader in the same game (checkSameTraderAndGame).
ExportChanges changesSince(const EarlierExport& earlier, const RunReport& now);

}  // namespace orrel
