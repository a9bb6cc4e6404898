/*
 * Runs the whole computer session over record tables held in memory and checks the bytes and the
 * separate writes that reach the file. A test marks bits in the bitmaps and fills sector and port
 * slots through the put helpers, then calls run, which derives the report's three lists from those
 * tables and writes them through a channel into a memory file. The checks then search the file's
 * bytes, compare its pieces, or cut out the warp or port lines, where sector j is line j - 1.
 * Tables and bitmaps keep their content between runs of one test, while the file starts afresh.
 */
#include "capture/computer_listings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "capture/capture_screens.h"
#include "fixture/record_writer.h"
#include "gamedata/records.h"
#include "gamedata/side_files.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using testkit::onDisk;

// A sector number right-aligned in the listings' four columns.
std::string sectorColumn(int j) {
  // Takes numbers of at most four digits, because a fifth would make the unsigned padding length
  // wrap round. 17 gives two spaces and "17", 1000 gives no padding.
  const std::string digits = std::to_string(j);
  return std::string(4 - digits.size(), ' ') + digits;
}

void mark(SectorBitmap& bitmap, int sector) {
  // Sectors count from 1 and bits from the lowest: sector 17 is bit 0 of byte 2, and sector 1000
  // is bit 7 of byte 124.
  bitmap[static_cast<std::size_t>((sector - 1) / 8)] |=
      static_cast<std::uint8_t>(1u << ((sector - 1) % 8));
}

// The three words stored for one product. capacityTens counts in tens, so a stock of 1500 against
// 300 is half full.
struct Product {
  std::int16_t stock;
  std::int16_t capacityTens;
  std::int16_t tradeSign;
};

class ComputerListingsTest : public ::testing::Test {
 protected:
  // Writes no travelled mark, so a test can store warps for a sector the trader has never visited.
  void putWarps(int sector, std::initializer_list<std::int16_t> warps) {
    fixture::writeSlot(sectors, sector).words(SectorRecord::warps, warps);
  }
  void putPortNumber(int sector, std::int16_t portNumber) {
    fixture::writeSlot(sectors, sector).word(SectorRecord::portNumber, portNumber);
  }
  // Shares the sector's slot with putPortNumber, and the guard cases call both on sector 40, so
  // each call must leave the other's words alone.
  void putGuard(int sector, std::int16_t fighters, std::int16_t owner) {
    fixture::writeSlot(sectors, sector)
        .word(SectorRecord::fighters, fighters)
        .word(SectorRecord::fighterOwner, owner);
  }
  void putPort(int port, std::int16_t classCode, const Product (&products)[3]) {
    fixture::RecordWriter record = fixture::writeSlot(ports, port);
    record.word(PortRecord::classCode, classCode);
    // The words of a product are not stored side by side as one group: wordAt picks the i-th word
    // of each of the three fields.
    for (int i = 0; i < PortRecord::productCount; ++i) {
      record.word(wordAt(PortRecord::stock, i), products[i].stock)
          .word(wordAt(PortRecord::capacityTens, i), products[i].capacityTens)
          .word(wordAt(PortRecord::tradeSign, i), products[i].tradeSign);
    }
  }
  // A travelled, unguarded sector with an open port.
  void putVisiblePort(int sector, int port, const Product (&products)[3]) {
    mark(bitmaps.travelledSectors, sector);
    putPortNumber(sector, static_cast<std::int16_t>(port));
    putPort(port, 2, products);
  }

  void run() {
    // A fresh file lets one test run several times and compare each session by itself.
    file = testkit::MemoryWriteFile{};
    OutputFile output(file, "");
    CaptureChannel channel(output);
    RunReport report;
    report.avoidedSectors = avoidedSectorList(bitmaps.avoidedSectors);
    report.travelledSectors = travelledSectorList(sectors, bitmaps.travelledSectors);
    // With a default clock the tests expect the listed stocks to be the stored ones.
    report.ports = listedPorts(sectors, ports, bitmaps.travelledSectors, trader, GameClock{});
    writeComputerListings(channel, report);
    channel.writeLiteral(kFinalPrompt);
  }

  // The lines between two markers of the file, without their line ends.
  std::vector<std::string> linesBetween(std::string_view from, std::string_view to) const {
    const std::string start = onDisk(from);
    // Both markers have to be in the file, since the result of find is used unchecked. The end
    // marker is searched from begin onwards, so an earlier occurrence cannot be taken for it.
    const std::size_t begin = file.bytes.find(start) + start.size();
    const std::size_t end = file.bytes.find(onDisk(to), begin);
    std::vector<std::string> lines;
    // A marker that starts with a line feed matches after the last line's own CR LF, so the loop
    // ends exactly at the marker and yields no empty last line.
    for (std::size_t at = begin; at < end;) {
      const std::size_t lineEnd = file.bytes.find("\r\n", at);
      lines.push_back(file.bytes.substr(at, lineEnd - at));
      at = lineEnd + 2;
    }
    return lines;
  }
  std::vector<std::string> warpLines() const {
    // The leading line feed of the end marker keeps it apart from the prompt, which also ends in a
    // colon and a space but has other text before them.
    return linesBetween("Computer command (?=Help) ? : \n", "\n: \n");
  }
  std::vector<std::string> portLines() const { return linesBetween("\n: \n", "\n: ENDINTERROG"); }
  // The at call throws if the listing has fewer lines than the sector asked for, so a short
  // listing fails the test.
  std::string portLine(int sector) const { return portLines().at(sector - 1); }

  // One slot more than there are sectors, so that the numbers 1 to kSectorCount can be used as
  // slot numbers directly.
  RecordTable sectors{kSectorCount + 1};
  RecordTable ports{kPortCount + 1};
  TraderBitmaps bitmaps;
  TraderMatch trader{5, 1};  // corporation 1 owns with -11
  testkit::MemoryWriteFile file;
};

// Comparing the pieces as well as the joined bytes fixes where one write ends and the next begins:
// 7 + 1000 + 1 + 1000 + 4 = 2012 writes.
TEST_F(ComputerListingsTest, AnEmptyUniverseGivesTheWholeSessionPieceByPiece) {
  run();
  std::vector<std::string> expected = {
      "Command [TL=00:00:47] (?=Help)? C\n",
      "<Computer>\n\n",
      "<Computer activated>\n\n",
      "Computer command (?=Help) ? X\n",
      "<List Avoided Sectors>\n\n",
      "\nNo Sectors are currently being avoided.\n\n",
      "Computer command (?=Help) ? : \n",
  };
  for (int j = 1; j <= kSectorCount; ++j) {
    expected.push_back(sectorColumn(j) + "    0\n");
  }
  expected.push_back("\n: \n");
  for (int j = 1; j <= kSectorCount; ++j) {
    expected.push_back(sectorColumn(j) + " 0\n");
  }
  for (const char* tail : {"\n: ENDINTERROG\n\n\n\n", "Computer command (?=Help) ? Q\n\n",
                           "<Computer deactivated>\n\n", "Command [TL=00:00:07] (?=Help)? "}) {
    expected.push_back(tail);
  }
  std::string bytes;
  // The expectations are written with plain line feeds and turned into the file's line ends here,
  // in place, before both comparisons use them.
  for (std::string& piece : expected) {
    piece = onDisk(piece);
    bytes += piece;
  }
  EXPECT_EQ(file.pieces, expected);
  EXPECT_EQ(file.bytes, bytes);
  // The file ends on the unanswered prompt, with no line end.
  EXPECT_TRUE(file.bytes.ends_with("\r\n\r\nCommand [TL=00:00:07] (?=Help)? "));
}

TEST_F(ComputerListingsTest, AvoidedSectorsAndWarpsOfTravelledSectors) {
  mark(bitmaps.avoidedSectors, 17);
  mark(bitmaps.avoidedSectors, 300);
  mark(bitmaps.travelledSectors, 1);
  putWarps(1, {2, 3, 4, 0});
  putWarps(2, {1, 3});  // never travelled
  mark(bitmaps.travelledSectors, 3);
  // Six warps fill the record's list, so this line ends without a 0 to stop it.
  putWarps(3, {1, 4, 9, 12, 500, 999});
  run();

  EXPECT_NE(file.bytes.find(onDisk("<List Avoided Sectors>\n\n"
                                   "      17     300\n\n"
                                   "Computer command (?=Help) ? : \n"
                                   "   1    2    3    4\n"
                                   "   2    0\n"
                                   "   3    1    4    9   12  500  999\n"
                                   "   4    0\n")),
            std::string::npos);
  // One write per avoided sector, then the line end and the empty line.
  EXPECT_EQ(file.pieces[5], "      17");
  // Five literal writes come before the sectors, from the command prompt to the list's title, so
  // the first sector is piece 5 and this one is piece 6.
  EXPECT_EQ(file.pieces[6], "     300");
  EXPECT_EQ(file.pieces[7], "\r\n\r\n");
}

// The two ends of the used bitmap: the lowest bit of byte 0 and the highest bit of byte 124.
TEST_F(ComputerListingsTest, TheFirstAndLastSectorsCanBeAvoided) {
  mark(bitmaps.avoidedSectors, 1);
  mark(bitmaps.avoidedSectors, 1000);
  run();
  EXPECT_NE(file.bytes.find(onDisk("<List Avoided Sectors>\n\n"
                                   "       1    1000\n\n"
                                   "Computer command (?=Help) ? : \n")),
            std::string::npos);
}

TEST_F(ComputerListingsTest, TheBitmapBytesBeyondSectorThousandChangeNothing) {
  run();
  const std::string plain = file.bytes;
  // 125 bytes of 8 bits cover sectors 1 to 1000, so the bytes from index 125 on belong to no
  // sector.
  for (std::size_t byte = 125; byte < kSectorBitmapSize; ++byte) {
    bitmaps.avoidedSectors[byte] = 0xFF;
    bitmaps.travelledSectors[byte] = 0xFF;
  }
  run();
  EXPECT_EQ(file.bytes, plain);
}

TEST_F(ComputerListingsTest, AWarpListEndsAtItsFirstZero) {
  mark(bitmaps.travelledSectors, 10);
  putWarps(10, {5, 0, 7});
  mark(bitmaps.travelledSectors, 11);
  putWarps(11, {0, 8, 9});  // a first warp of 0 leaves only the single 0
  putWarps(12, {4, 5, 6});  // untravelled: its warps are not shown
  mark(bitmaps.travelledSectors, 1000);
  putWarps(1000, {-3, 999, 32767});
  run();
  const std::vector<std::string> lines = warpLines();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines[9], "  10    5");
  EXPECT_EQ(lines[10], "  11    0");
  EXPECT_EQ(lines[11], "  12    0");
  // Each warp has five columns, so 32767 follows 999 without a space.
  EXPECT_EQ(lines[999], "1000   -3  99932767");
}

TEST_F(ComputerListingsTest, ReportsAPortWithItsStocksAndHowFullTheyAre) {
  putPortNumber(1, 0);
  mark(bitmaps.travelledSectors, 1);
  putPortNumber(2, 7);  // a port, but never travelled
  putPort(7, 2, {{100, 100, 1}, {100, 100, 1}, {100, 100, 1}});
  // 10 * 1500 / 300 gives 50, 10 * 2000 / 250 gives 80, and 10 * 999 / 100 gives 99 after the
  // fraction is dropped.
  putVisiblePort(3, 12, {{1500, 300, -1}, {2000, 250, 1}, {999, 100, 0}});
  run();
  EXPECT_NE(file.bytes.find(onDisk("\n: \n"
                                   "   1 0\n"
                                   "   2 0\n"
                                   "   3 - 1500  50%   2000  80%    999  99%\n"
                                   "   4 0\n")),
            std::string::npos);
}

// The percentage is 10 * stock / capacityTens, cut toward zero and then to 16 bits. A stock of -15
// against 100 gives -1.5 and shows -1, while 327670 is 10 short of five times 65536 and shows -10.
// Numbers wider than their column, such as -333 or -32768, are written in full and push the rest
// of the line along.
TEST_F(ComputerListingsTest, PercentFullTruncatesTowardZeroInSixteenBits) {
  const struct {
    Product product;
    const char* group;
  } cases[] = {
      {{999, 100, 1}, "  999  99%"},
      {{-5, 100, 1}, "   -5   0%"},
      {{-15, 100, 1}, "  -15  -1%"},
      {{1000, 100, 1}, " 1000 100%"},
      {{2000, 100, 1}, " 2000 200%"},  // not capped at a full stock
      {{500, 0, 1}, "  500   0%"},     // no capacity: no division
      {{100, -3, 1}, "  100 -333%"},
      {{32767, 1, 1}, "32767 -10%"},     // 327670 keeps only its low 16 bits
      {{-32768, -1, 1}, "-32768   0%"},  // 327680 likewise
  };
  for (const auto& c : cases) {
    // The two empty products give the fixed tail of the expected line, so a difference can be
    // traced to the first product.
    putVisiblePort(20, 20, {c.product, {0, 0, 0}, {0, 0, 0}});
    run();
    EXPECT_EQ(portLine(20), std::string("  20  ") + c.group + "      0   0%      0   0%")
        << c.product.stock << " of " << c.product.capacityTens;
  }
}

TEST_F(ComputerListingsTest, OnlyANegativeTradeSignGetsAMinus) {
  // The sign takes two columns before each stock, either a space and a minus or two spaces, so the
  // stocks stay aligned.
  putVisiblePort(30, 1, {{10, 1, -1}, {10, 1, 0}, {10, 1, -32768}});
  putVisiblePort(31, 2, {{10, 1, 1}, {10, 1, 32767}, {10, 1, -2}});
  run();
  EXPECT_EQ(portLine(30), "  30 -   10 100%     10 100% -   10 100%");
  EXPECT_EQ(portLine(31), "  31     10 100%     10 100% -   10 100%");
}

// Whether sector 40, travelled, with port 9 of class 3, has its port reported, as its
// fighters, its port number and the trader's corporation change.
TEST_F(ComputerListingsTest, APortIsReportedOnlyWhereTheTraderMaySeeIt) {
  // Fighters hide a port when there are some, they have an owner, and that owner is neither the
  // trader (5) nor the trader's corporation. A corporation owns with -10 minus its number, so -10
  // would be corporation 0, and a trader with corpNumber 0 must not match it.
  const struct {
    const char* what;
    std::int16_t corpNumber;
    std::int16_t portNumber;
    std::int16_t classCode;
    std::int16_t fighters;
    std::int16_t fighterOwner;
    bool listed;
  } cases[] = {
      {"unguarded", 1, 9, 3, 0, 0, true},
      {"the last port", 1, 400, 3, 0, 0, true},
      {"class 0", 1, 9, 0, 0, 0, false},
      {"negative class", 1, 9, -1, 0, 0, false},
      {"another trader's fighters", 1, 9, 3, 10, 7, false},
      {"no fighters left by another trader", 1, 9, 3, 0, 7, true},
      {"fighters of nobody", 1, 9, 3, 10, 0, true},
      {"the trader's own fighters", 1, 9, 3, -4, 5, true},
      {"the corporation's fighters", 1, 9, 3, 10, -11, true},
      {"another corporation's fighters", 1, 9, 3, 10, -12, false},
      {"no corporation, fighters of -10", 0, 9, 3, 10, -10, false},
      {"port number 401", 1, 401, 3, 0, 0, false},
      {"port number -1", 1, -1, 3, 0, 0, false},
      {"port number -32768", 1, -32768, 3, 0, 0, false},
  };
  for (const auto& c : cases) {
    // New tables keep one row's port and guard out of the next. The travelled mark may stay, since
    // each row uses sector 40.
    sectors = RecordTable(kSectorCount + 1);
    ports = RecordTable(kPortCount + 1);
    trader.corpNumber = c.corpNumber;
    mark(bitmaps.travelledSectors, 40);
    putPortNumber(40, c.portNumber);
    putGuard(40, c.fighters, c.fighterOwner);
    // A number outside 1 to kPortCount names no slot to fill, so those rows store it in the sector
    // alone.
    if (c.portNumber >= 1 && c.portNumber <= kPortCount) {
      putPort(c.portNumber, c.classCode, {{150, 30, 1}, {150, 30, 1}, {150, 30, 1}});
    }
    run();
    EXPECT_EQ(portLine(40), c.listed ? "  40    150  50%    150  50%    150  50%" : "  40 0")
        << c.what;
  }
}

}  // namespace
}  // namespace orrel
