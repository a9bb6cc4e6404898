#include "report/deployment_scans.h"

#include "gamedata/coding.h"
#include "gamedata/real6.h"
#include "gamedata/records.h"
#include "report/sector_list.h"

namespace orrel {

namespace {

// Hands each sector that holds some of the trader's or its corporation's fighters or mines (the
// count word at countField, the owner word at ownerField) to listSector, in sector order, and
// returns the sum of their counts.
template <typename ListSector>
std::int32_t listOwnedSectors(const RecordTable& sectorTable, const TraderMatch& trader,
                              std::size_t countField, std::size_t ownerField,
                              ListSector listSector) {
  std::int32_t total = 0;
  for (int j = 1; j <= kSectorCount; ++j) {
    const std::uint8_t* sector = sectorTable.slot(j);
    const std::int16_t count = loadWord(sector + countField);
    const OwnerClass owner = ownerClass(loadWord(sector + ownerField), trader);
    if (count == 0 || owner == OwnerClass::none) {
      continue;
    }
    // At most 1000 words of 16 bits: the sum stays far inside 32 bits.
    total += count;
    listSector(j, sector, count, owner);
  }
  return total;
}

}  // namespace

std::optional<DeployedMode> deployedMode(std::int16_t modeWord) {
  switch (modeWord) {
    case FighterMode::defensive:
      return DeployedMode::defensive;
    case FighterMode::toll:
      return DeployedMode::toll;
    case FighterMode::offensive:
      return DeployedMode::offensive;
    default:
      return std::nullopt;
  }
}

FighterScan scanFighters(const RecordTable& sectorTable, const TraderMatch& trader) {
  FighterScan scan;
  scan.sectors = sectorList<FighterDeployment>();
  scan.fighterTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::fighters, SectorRecord::fighterOwner,
      [&scan](int j, const std::uint8_t* sector, std::int16_t fighters, OwnerClass owner) {
        FighterDeployment deployment{static_cast<std::int16_t>(j),
                                     fighters,
                                     owner,
                                     deployedMode(loadWord(sector + SectorRecord::fighterMode)),
                                     {}};
        // Only a toll that has brought something in is shown and counted; the total adds the
        // tolls as they are and is rounded once, on its own line. Other modes' tolls are never
        // looked at.
        if (deployment.mode == DeployedMode::toll) {
          const double toll = decodeReal6(sector + SectorRecord::tollCredits);
          if (toll > 0.0) {
            deployment.toll = toll;
            scan.tollTotal += toll;
          }
        }
        scan.sectors.push_back(deployment);
      });
  return scan;
}

MineScan scanMines(const RecordTable& sectorTable, const TraderMatch& trader) {
  MineScan scan;
  scan.sectors = sectorList<MineDeployment>();
  scan.mineTotal = listOwnedSectors(
      sectorTable, trader, SectorRecord::mines, SectorRecord::mineOwner,
      [&scan](int j, const std::uint8_t* /*sector*/, std::int16_t mines, OwnerClass owner) {
        scan.sectors.push_back({static_cast<std::int16_t>(j), mines, owner});
      });
  return scan;
}

const char* ownerWord(OwnerClass owner) {
  return owner == OwnerClass::corporate ? "corporate" : "personal";
}

}  // namespace orrel
