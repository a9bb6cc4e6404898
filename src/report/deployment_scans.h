// What the answers to G and K list: the sectors holding the trader's or the trader's
// corporation's fighters (with their mode and tolls) and mines, with totals.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/enum_words.h"
#include "gamedata/record_table.h"
#include "gamedata/trader_search.h"

namespace orrel {

// The modes the game knows for a sector's fighters; a mode word outside them shows no mode.
enum class DeployedMode : std::uint8_t { defensive, toll, offensive };

// The mode a sector's mode word (SectorRecord::fighterMode) names, or nothing.
std::optional<DeployedMode> deployedMode(std::int16_t modeWord);

// Each mode's key ("toll") and its name as the fighter scan shows it ("Charge Toll").
inline constexpr EnumWords kDeployedModeWords[] = {
    {"defensive", "Defensive"}, {"toll", "Charge Toll"}, {"offensive", "Offensive"}};

constexpr const EnumWords* wordTable(DeployedMode /*mode*/) { return kDeployedModeWords; }

// Whose a deployment is, as the outputs that spell it out name it: "personal" or "corporate".
const char* ownerWord(OwnerClass owner);

struct FighterDeployment {
  std::int16_t sector = 0;  // 1 to 1000, in two bytes to keep the lists small
  std::int16_t fighters = 0;
  OwnerClass owner = OwnerClass::none;
  std::optional<DeployedMode> mode;
  std::optional<double> toll;  // toll fighters that have brought something in (above 0)
};

struct FighterScan {
  std::vector<FighterDeployment> sectors;  // in ascending sector order
  std::int32_t fighterTotal = 0;           // 0: "No fighters deployed"
  double tollTotal = 0.0;                  // the unrounded tolls added up
};

// Whether the scan ends on its total line, which carries the toll total: not when its fighters
// add up to 0 (the scan says "No fighters deployed" instead).
inline bool hasTotalLine(const FighterScan& scan) { return scan.fighterTotal != 0; }

struct MineDeployment {
  std::int16_t sector = 0;  // 1 to 1000, in two bytes to keep the lists small
  std::int16_t mines = 0;
  OwnerClass owner = OwnerClass::none;
};

struct MineScan {
  std::vector<MineDeployment> sectors;  // in ascending sector order
  std::int32_t mineTotal = 0;           // 0: "No mines deployed"
};

// What each scan lists: every sector with a nonzero count whose owner is the trader or the
// trader's corporation, and the sum of those counts.
FighterScan scanFighters(const RecordTable& sectorTable, const TraderMatch& trader);
MineScan scanMines(const RecordTable& sectorTable, const TraderMatch& trader);

}  // namespace orrel
