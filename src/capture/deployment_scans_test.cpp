/*
 * Runs the fighter and mine scans from sector records to written text. A test puts deployments
 * into an in-memory sector table, the helpers scan it for one trader and write the result through
 * a capture channel, and the pieces that reached the file are compared with the expected ones.
 * Comparing pieces rather than joined text also pins how the output is split into writes. Table
 * and trader are read when a helper is called, so a test must set both up before that.
 */
#include "capture/deployment_scans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/record_writer.h"
#include "gamedata/records.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testkit::onDisk;

// One entry for each literal that writeFighterScan writes before the rows. There are four, so the
// first row, or the closing line of an empty scan, is piece 4 counted from 0.
const std::vector<std::string> kFighterHeadings = {
    "Command [TL=00:00:57] (?=Help)? G\n\n",
    "                 Deployed  Fighter  Scan\n\n",
    " Sector    Fighters    Personal/Corp    Mode        Tolls\n",
    "===========================================================\n",
};

// Also four pieces, so index 4 is the first piece after the headings here too. The clock in the
// prompt differs from the one in the fighter scan.
const std::vector<std::string> kMineHeadings = {
    "Command [TL=00:00:51] (?=Help)? K\n\n",
    "       Deployed  Mine  Scan\n\n",
    " Sector      Mines     Personal/Corp\n",
    "====================================\n",
};

// The framework builds a new fixture for each test, so deployments and a changed trader do not
// carry over into the next one.
class DeploymentScanTest : public ::testing::Test {
 protected:
  // A positive owner is a trader's number and a negative one stands for a corporation, as -10
  // minus its number. The mode is a plain word, so that tests can also store values outside
  // FighterMode.
  void putFighters(int sector, std::int16_t count, std::int16_t owner,
                   std::int16_t mode = FighterMode::defensive, double toll = 0.0) {
    fixture::RecordWriter record = fixture::writeSlot(sectors, sector);
    record.word(SectorRecord::fighters, count)
        .word(SectorRecord::fighterOwner, owner)
        .word(SectorRecord::fighterMode, mode);
    // A toll of 0.0 is not written at all: the slot's toll field stays as it was.
    if (toll != 0.0) {
      record.real(SectorRecord::tollCredits, fixture::encodeReal6(toll));
    }
  }
  // Writes only the mine fields, so a sector can hold fighters and mines at once, as sectors 1 to
  // 8 do in the test of other owners.
  void putMines(int sector, std::int16_t count, std::int16_t owner) {
    fixture::writeSlot(sectors, sector)
        .word(SectorRecord::mines, count)
        .word(SectorRecord::mineOwner, owner);
  }

  // Each scan on a fresh file: the pieces as they reached it.
  std::vector<std::string> fighterScan() {
    // Each object is built over the one before it, so the order of these three matters. The pieces
    // are read while the channel and the output are still alive: text held back until their
    // destruction would be missing from the result.
    testkit::MemoryWriteFile file;
    OutputFile output(file, "");
    CaptureChannel channel(output);
    writeFighterScan(channel, scanFighters(sectors, trader));
    return file.pieces;
  }
  std::vector<std::string> mineScan() {
    testkit::MemoryWriteFile file;
    OutputFile output(file, "");
    CaptureChannel channel(output);
    writeMineScan(channel, scanMines(sectors, trader));
    return file.pieces;
  }

  // The body must include the closing line, either the totals or the "No fighters" text, since
  // only the headings are added here. onDisk is applied to the whole list, headings included.
  static std::vector<std::string> fighterScanOf(std::vector<std::string> body) {
    std::vector<std::string> pieces = kFighterHeadings;
    pieces.insert(pieces.end(), body.begin(), body.end());
    return onDisk(pieces);
  }
  static std::vector<std::string> mineScanOf(std::vector<std::string> body) {
    std::vector<std::string> pieces = kMineHeadings;
    pieces.insert(pieces.end(), body.begin(), body.end());
    return onDisk(pieces);
  }

  // One slot more than there are sectors, so that a sector's number is also its slot's number, up
  // to and including the last.
  RecordTable sectors{kSectorCount + 1};
  TraderMatch trader{5, 1};  // corporation 1 owns with -11
};

// The fighter total is 1500 + 250 + 23 = 1773 and the mine total 250 + 17 = 267; both take in the
// trader's and the corporation's deployments.
TEST_F(DeploymentScanTest, ListsFightersInThreeModesAndMinesWithTheirTotals) {
  putFighters(5, 1500, 5, FighterMode::defensive);
  putFighters(123, 250, -11, FighterMode::toll, 12345.0);
  putFighters(999, 23, 5, FighterMode::offensive);
  putMines(42, 250, 5);
  putMines(1000, 17, -11);

  // The count ends in column 18 on the rows (2 + 4 + 2 + 10) and on the total line (2 + 16). The
  // toll ends in column 59 on both: 18 + 7 + 12 + 12 + 10 and 18 + 7 + 34. Mode names are padded
  // to twelve, which leaves blanks at the end of rows without a toll.
  EXPECT_EQ(fighterScan(),
            fighterScanOf({
                "     5       1,500       Personal    Defensive   \n",
                "   123         250         Corp      Charge Toll     12,345\n",
                "   999          23       Personal    Offensive   \n",
                "             1,773 Total                             12,345 Total\n\n",
            }));
  EXPECT_EQ(mineScan(), mineScanOf({
                            "    42         250       Personal\n",
                            "  1000          17      Corporate\n",
                            "               267 Total\n\n",
                        }));
}

TEST_F(DeploymentScanTest, NothingDeployedGivesTheHeadingsAndTheNoneLine) {
  EXPECT_EQ(fighterScan(), fighterScanOf({"No fighters deployed\n\n"}));
  EXPECT_EQ(mineScan(), mineScanOf({"No mines deployed\n\n"}));
}

// The foreign counts are far larger than the listed ones, so counting one by mistake would show at
// once: the totals must be just 10 + 20 = 30 and 1 + 2 = 3.
TEST_F(DeploymentScanTest, OtherOwnersAreNeitherListedNorCounted) {
  trader = TraderMatch{5, 3};  // corporation 3 owns with -13
  putFighters(1, 10, 5);
  putFighters(2, 100, 7);     // another trader
  putFighters(3, 1000, -14);  // another corporation
  putFighters(4, 20, -13);
  putFighters(6, 2000, 0);  // nobody's
  putFighters(8, 0, 5);     // an empty entry of the trader's own
  putMines(1, 1, 5);
  putMines(2, 100, 7);
  putMines(3, 1000, -14);
  putMines(4, 2, -13);
  putMines(6, 2000, 0);
  // Here the empty entry is the corporation's, where the fighters had an empty one of the trader's
  // own.
  putMines(8, 0, -13);

  EXPECT_EQ(fighterScan(),
            fighterScanOf({
                "     1          10       Personal    Defensive   \n",
                "     4          20         Corp      Defensive   \n",
                "                30 Total                                  0 Total\n\n",
            }));
  EXPECT_EQ(mineScan(), mineScanOf({
                            "     1           1       Personal\n",
                            "     4           2      Corporate\n",
                            "                 3 Total\n\n",
                        }));
}

// Corporation 0 means that the trader has none. Put into the owner formula it would give -10 - 0 =
// -10, so this owner must not be taken for a match.
TEST_F(DeploymentScanTest, WithoutACorporationMinusTenIsNobodys) {
  trader = TraderMatch{5, 0};
  putFighters(10, 40, -10);
  putMines(10, 40, -10);
  EXPECT_EQ(fighterScan(), fighterScanOf({"No fighters deployed\n\n"}));
  EXPECT_EQ(mineScan(), mineScanOf({"No mines deployed\n\n"}));
}

// Both readings of owner 5 fit here, since -10 - (-15) = 5, and the corporation's wins.
TEST_F(DeploymentScanTest, AnOwnerThatIsBothTheTraderAndTheCorporationIsCorporate) {
  trader = TraderMatch{5, -15};  // corporation -15 owns with 5, the trader's own number
  putFighters(7, 3, 5);
  putMines(7, 4, 5);
  // Piece 4 is the first row after the four headings.
  EXPECT_EQ(fighterScan()[4], onDisk("     7           3         Corp      Defensive   \n"));
  EXPECT_EQ(mineScan()[4], onDisk("     7           4      Corporate\n"));
}

// The closing line follows from the sum and not from whether rows were written: 1500 - 1500 = 0
// gives the "No fighters" text below two listed sectors. A negative count is still a deployment
// and gets its row.
TEST_F(DeploymentScanTest, CountsAreSignedAndAZeroSumEndsLikeAnEmptyScan) {
  putFighters(1, 1500, 5);
  putFighters(2, -1500, -11);
  putMines(1, 12345, 5);
  putMines(2, -12345, 5);

  EXPECT_EQ(fighterScan(), fighterScanOf({
                               "     1       1,500       Personal    Defensive   \n",
                               "     2      -1,500         Corp      Defensive   \n",
                               "No fighters deployed\n\n",
                           }));
  // Mines are shown as plain digits, without separators.
  EXPECT_EQ(mineScan(), mineScanOf({
                            "     1       12345       Personal\n",
                            "     2      -12345       Personal\n",
                            "No mines deployed\n\n",
                        }));
}

// 3 * 32767 = 98301, which is beyond the unsigned 16-bit range as well as the signed one, although
// each single count fits its word.
TEST_F(DeploymentScanTest, TotalsGoBeyondSixteenBits) {
  // The first and the last sector are among them, so a scan that stops short at either end gives a
  // smaller total.
  for (const int sector : {1, 500, 1000}) {
    putFighters(sector, 32767, 5);
    putMines(sector, 32767, -11);
  }
  EXPECT_EQ(fighterScan().back(),
            onDisk("            98,301 Total                                  0 Total\n\n"));
  EXPECT_EQ(mineScan().back(), onDisk("            98,301 Total\n\n"));
}

// A row without a toll still counts its fighters: six times 10 gives the total of 60, while the
// tolls stored with other modes leave the toll total at 0.
TEST_F(DeploymentScanTest, OnlyPositiveTollsOfTollFightersAreShownAndSummed) {
  putFighters(1, 10, 5, FighterMode::toll);  // a toll of 0.0
  putFighters(2, 10, 5, 3);                  // modes the game does not know end after the owner
  putFighters(3, 10, 5, -1);
  putFighters(4, 10, 5, FighterMode::defensive, 1000.0);  // tolls of other modes play no part
  putFighters(5, 10, 5, FighterMode::offensive, 1000.0);
  putFighters(6, 10, 5, 3, 1000.0);

  EXPECT_EQ(fighterScan(),
            fighterScanOf({
                "     1          10       Personal    Charge Toll \n",
                "     2          10       Personal    \n",
                "     3          10       Personal    \n",
                "     4          10       Personal    Defensive   \n",
                "     5          10       Personal    Offensive   \n",
                "     6          10       Personal    \n",
                "                60 Total                                  0 Total\n\n",
            }));
}

// Adding the rounded tolls would give 2 + 2 + 0 + 1,234,567 = 1,234,571, so the expected 1,234,572
// shows that the sum is taken first. Its half goes to the even neighbour, down from 1234572.5.
TEST_F(DeploymentScanTest, TheTollTotalIsRoundedOnceFromTheUnroundedTolls) {
  putFighters(1, 1, 5, FighterMode::toll, 2.5);
  putFighters(2, 1, 5, FighterMode::toll, 2.5);
  putFighters(3, 1, -11, FighterMode::toll, 0.5);  // positive, so it is shown and counted, as 0
  putFighters(4, 1, 5, FighterMode::toll, 1234567.0);

  // The lines show 2, 2, 0 and 1,234,567; the total is 1234572.5, shown as 1,234,572.
  EXPECT_EQ(fighterScan(),
            fighterScanOf({
                "     1           1       Personal    Charge Toll          2\n",
                "     2           1       Personal    Charge Toll          2\n",
                "     3           1         Corp      Charge Toll          0\n",
                "     4           1       Personal    Charge Toll  1,234,567\n",
                "                 4 Total                          1,234,572 Total\n\n",
            }));
}

}  // namespace
}  // namespace orrel
