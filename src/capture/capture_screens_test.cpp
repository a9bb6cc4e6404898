/*
 * Writes one hand-made report through a real channel into a file held in memory and compares the
 * whole text at once. The expected text is put together in file order, with literals for the
 * screens and loops for the long sector listings. A change to any screen's wording, spacing or
 * position therefore fails this test.
 */
#include "capture/capture_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "support/hand_made_report.h"
#include "support/memory_file_system.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

// A sector number right-aligned in the listings' four columns, then the rest of its line.
std::string sectorLine(int j, const std::string& rest) {
  const std::string digits = std::to_string(j);
  // The number must have at most four digits, since the subtraction is unsigned and would wrap for
  // a longer one; sector 1000 just fits with no blanks.
  return std::string(4 - digits.size(), ' ') + digits + rest + "\n";
}

TEST(CaptureScreens, WriteEveryScreenOfAReportInTheOrderTheCommandsWereTyped) {
  // The totals can be checked by hand: the fighter scan adds 1,500 + 250 + 5 to 1,755, and its
  // only toll, 12,346, is also the toll total.
  std::string expected =
      "Command [TL=00:01:00] (?=Help)? V\n"
      "         Kelvaro Game Configuration and Status\n\n"
      " Initial Turns per day 100, fighters 20, credits 1000, holds 15.\n"
      " Inactive players will be deleted after 10 days.\n"
      " Maximum players 150, sectors 1000, ports 400, planets 150.\n"
      " The Maximum number of Planets per sector: 2, Traders on a Corp: 4,\n"
      "                Ships per FedSpace Sector: 3.\n\n"
      "         The StarDock is located in sector 77.\n"
      "         Photon Missiles are disabled.\n"
      "         Ver# 1.03d running under SOMETHING\n"
      "         The local display is OFF AT ALL TIMES.\n"
      "         This game has been running for 7 days.\n\n"
      "-=-=-=-  Current Stats for 03:07:09 PM Tue Jan 05, 2036 -=-=-=-\n\n"
      " 398 ports are open for business and have a net worth of 1,234,568.\n"
      " 3 planets exist in the universe, 33% have Citadels.\n"
      " 3 Traders (66% Good) and 7 Aliens (28% Good) are active in the game.\n"
      " 9,088 Fighters and 123 Mines are in use throughout the Universe.\n"
      " 5 Corporations are in business.\n\n"
      "Command [TL=00:00:57] (?=Help)? G\n\n"
      "                 Deployed  Fighter  Scan\n\n"
      " Sector    Fighters    Personal/Corp    Mode        Tolls\n"
      "===========================================================\n"
      "     3       1,500       Personal    Defensive   \n"
      "     8         250         Corp      Charge Toll     12,346\n"
      "     9           5       Personal    \n"
      "             1,755 Total                             12,346 Total\n\n"
      "Command [TL=00:00:51] (?=Help)? K\n\n"
      "       Deployed  Mine  Scan\n\n"
      " Sector      Mines     Personal/Corp\n"
      "====================================\n"
      "     4          10      Corporate\n"
      "                10 Total\n\n"
      "Command [TL=00:00:47] (?=Help)? C\n"
      "<Computer>\n\n"
      "<Computer activated>\n\n"
      "Computer command (?=Help) ? X\n"
      "<List Avoided Sectors>\n\n"
      "      17     300\n\n"
      "Computer command (?=Help) ? : \n";
  // Each warp takes five columns. Sector 1 is the only one here with warps to show; the loop gives
  // the others a single 0.
  expected += sectorLine(1, "    2    3");
  for (int j = 2; j <= kSectorCount; ++j) {
    expected += sectorLine(j, "    0");
  }
  expected += "\n: \n";
  expected += sectorLine(1, " 0");
  // After the sector come three groups of 12 characters: a two-character mark, the stock in five
  // columns, a blank, the percentage in three and "%". The second group's first "-" is the mark,
  // and the one before the 3 is the stock's own sign.
  expected += sectorLine(2, "    100  50% -   -3   0%  32767 100%");
  for (int j = 3; j <= kSectorCount; ++j) {
    expected += sectorLine(j, " 0");
  }
  expected +=
      "\n: ENDINTERROG\n\n\n\n"
      "Computer command (?=Help) ? Q\n\n"
      "<Computer deactivated>\n\n"
      "Command [TL=00:00:07] (?=Help)? ";

  testkit::MemoryWriteFile file;
  OutputFile output(file, "");
  CaptureChannel capture(output);
  writeCaptureScreens(capture, testkit::handMadeReport());
  // The expected text is written with bare line feeds and has to be brought to the file's CR LF
  // form before the two can match.
  EXPECT_EQ(file.bytes, testkit::onDisk(expected));
}

}  // namespace
}  // namespace orrel
