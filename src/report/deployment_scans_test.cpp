#include "report/deployment_scans.h"

#include <gtest/gtest.h>

#include "fixture/record_writer.h"
#include "gamedata/records.h"

namespace orrel {
namespace {

// The scans' rules as data: whose deployments are listed and as what, which tolls count, and
// when the fighter scan has its total line.
class DeploymentScansTest : public ::testing::Test {
 protected:
  void putFighters(int sector, std::int16_t count, std::int16_t owner, std::int16_t mode,
                   double toll = 0.0) {
    fixture::RecordWriter record = fixture::writeSlot(sectors, sector);
    record.word(SectorRecord::fighters, count)
        .word(SectorRecord::fighterOwner, owner)
        .word(SectorRecord::fighterMode, mode);
    if (toll != 0.0) {
      record.real(SectorRecord::tollCredits, fixture::encodeReal6(toll));
    }
  }

  RecordTable sectors{kSectorCount + 1};
  TraderMatch trader{5, 1};  // corporation 1 owns with -11
};

TEST_F(DeploymentScansTest, OwnersAreTheTraderOrTheCorporationAndOnlyPositiveTollsCount) {
  putFighters(1, 10, 5, FighterMode::toll, 12.5);
  putFighters(2, 20, -11, FighterMode::toll, -3.0);  // a negative toll is neither shown nor added
  putFighters(3, 30, -11, FighterMode::defensive, 99.0);  // only toll fighters' tolls count
  putFighters(4, 40, 7, FighterMode::toll, 1000.0);       // another trader's
  putFighters(5, 50, 5, FighterMode::toll, 0.25);
  putFighters(6, 60, 5, 9);  // a mode the game does not know
  const FighterScan scan = scanFighters(sectors, trader);
  ASSERT_EQ(scan.sectors.size(), 5u);
  EXPECT_EQ(scan.sectors[0].owner, OwnerClass::personal);
  EXPECT_EQ(scan.sectors[0].toll, 12.5);
  EXPECT_EQ(scan.sectors[1].owner, OwnerClass::corporate);
  EXPECT_FALSE(scan.sectors[1].toll);
  EXPECT_EQ(scan.sectors[2].mode, DeployedMode::defensive);
  EXPECT_FALSE(scan.sectors[2].toll);
  EXPECT_EQ(scan.sectors[3].sector, 5);
  EXPECT_FALSE(scan.sectors[4].mode);
  EXPECT_EQ(scan.fighterTotal, 10 + 20 + 30 + 50 + 60);
  EXPECT_EQ(scan.tollTotal, 12.75);
  EXPECT_TRUE(hasTotalLine(scan));
}

TEST_F(DeploymentScansTest, FightersAddingUpToZeroHaveNoTotalLine) {
  EXPECT_FALSE(hasTotalLine(scanFighters(sectors, trader)));
  putFighters(1, 10, 5, FighterMode::toll, 4.0);
  putFighters(2, -10, 5, FighterMode::offensive);
  const FighterScan scan = scanFighters(sectors, trader);
  EXPECT_EQ(scan.sectors.size(), 2u);
  EXPECT_EQ(scan.tollTotal, 4.0);
  EXPECT_FALSE(hasTotalLine(scan));
}

}  // namespace
}  // namespace orrel
