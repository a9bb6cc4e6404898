// Whole runs over the extremes of the game's fields: every word of every file at the ends of its
// 16-bit range, game reals at the ends of their exponent and mantissa, counted names of length
// 0 and 255, port numbers and owner words anywhere in 16 bits. Each run goes through the fuzz
// harness's checks (clean exit, CR LF text, the final prompt, the game files untouched) twice,
// and the two runs must agree byte for byte; the figures are then compared with text worked out
// by hand from the game's rules.
//
// Every run is in memory, at 15:07:09 UTC on Friday 5 January 2024: game day 13153, minute 907.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fixture/game_builder.h"
#include "fuzz_run.h"
#include "gamedata/records.h"
#include "run/command_line.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using fixture::GameFile;
using fixture::real6;

constexpr std::int16_t kToday = 13153;
constexpr std::int16_t kMinuteNow = 907;
constexpr std::int32_t kMantissaMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMantissaMax = std::numeric_limits<std::int32_t>::max();

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// `value` right-aligned in `width` columns, as "%*s" would put it.
std::string right(const std::string& value, std::size_t width) {
  return value.size() >= width ? value : std::string(width - value.size(), ' ') + value;
}
std::string right(int value, std::size_t width) { return right(std::to_string(value), width); }

// Runs the game twice as `name`, keeping the first run. Both must keep every property the fuzz
// harness checks and must be the same, byte for byte.
fuzz::FuzzRun cleanRun(const GameBuilder& game, const std::string& name = "Bob") {
  fuzz::FuzzCase run;
  run.traderName = name;
  for (int k = 0; k < fuzz::kFileCount; ++k) {
    run.given[static_cast<std::size_t>(k)] = game.contents(fixture::kReadingOrder[k]);
  }
  std::string violation;
  const fuzz::FuzzRun first = fuzz::runFuzzCase(run, violation);
  EXPECT_EQ(violation, "") << name;
  const fuzz::FuzzRun second = fuzz::runFuzzCase(run, violation);
  EXPECT_EQ(violation, "") << name;
  EXPECT_EQ(first.status, second.status);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
  EXPECT_TRUE(first.capture == second.capture) << "two runs wrote different captures";
  return first;
}

// Compares two long texts, naming the first line where they part.
void expectSameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) {
    return;
  }
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
    ++at;
  }
  const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const auto lineFrom = [from](const std::string& whole) {
    return whole.substr(from, whole.find('\n', from) - from);
  };
  ADD_FAILURE() << "the texts part at byte " << at << " (" << actual.size() << " bytes against "
                << expected.size() << ")\n  got:      " << lineFrom(actual)
                << "\n  expected: " << lineFrom(expected);
}

// The text from `begin` (included) to the next `end` (excluded); "" when either is missing.
std::string between(const std::string& whole, const std::string& begin, const std::string& end) {
  const std::size_t from = whole.find(begin);
  const std::size_t to = from == std::string::npos ? from : whole.find(end, from);
  return to == std::string::npos ? "" : whole.substr(from, to - from);
}

const std::string kFighterHeadings =
    "Command [TL=00:00:57] (?=Help)? G\n\n"
    "                 Deployed  Fighter  Scan\n\n"
    " Sector    Fighters    Personal/Corp    Mode        Tolls\n"
    "===========================================================\n";
const std::string kMineHeadings =
    "Command [TL=00:00:51] (?=Help)? K\n\n"
    "       Deployed  Mine  Scan\n\n"
    " Sector      Mines     Personal/Corp\n"
    "====================================\n";
const std::string kListingsStart = "Command [TL=00:00:47] (?=Help)? C\n";

std::string fighterTotalLine(const std::string& fighters, const std::string& tolls) {
  return "  " + right(fighters, 16) + " Total " + right(tolls, 34) + " Total\n\n";
}

// ---------------------------------------------------------------------------------------------
// Every file filled with one two-byte pattern from its first byte to its last. Every field of
// KVDATA.DAT and of the alien, corporation and bitmap files lies at an even offset of an
// even-sized record, so all of them hold `word`; the ship file's 115-byte records put the mine
// word of odd records at even offsets (`word`) and of even records at odd offsets (the pattern
// read the other way round). Bob, trader 5, is laid over it with a corporation whose owner code
// is `word`, so every sector's fighters and mines are his corporation's. Every other trader
// record keeps a name length of 0, 127, 128 or 255, and none of them is 3.
//
// The tallies, per pattern, with w = word and v = the odd-offset word:
//   traders   stream record 1 (the settings block's second half) and 2 to 149 are all in use:
//             149, good when w >= 0; fighters 149 w
//   sectors   stream records 150 and 151 and sector slots 1 to 998: 1000 ports, 1000 w
//             fighters and 1000 w mines
//   ports     sector slots 999 and 1000 and port slots 1 to 398 are active: 400 reals summed
//   planets   port slots 399 and 400 and the 149 planet records: 151 planets and citadels when
//             w > 1, none otherwise; fighters 151 w
//   ships     records 1 to 149 belong to traders in use: 75 odd ones of w mines, 74 even of v
//   aliens    records 1 to 50 in use, good when w >= 0; the count shown is the days since the
//             game began on day w, capped at 50
//   corps     no name is eight blanks: 50
// so fighters total 1300 w and mines 1075 w + 74 v.
struct WordPattern {
  const char* label;
  std::uint8_t first, second;  // bytes 0 and 1 of every file
  std::int16_t word;           // first | second << 8
  std::int16_t corpNumber;     // -(corpNumber + 10) is `word` in 16 bits
  int daysRunning;             // 13153 - word in 16 bits
  const char* wordGrouped;     // `word` and 1000 * `word` with separators
  const char* thousandGrouped;
  std::string statsRows;   // from the ports row to the corporations row
  std::string portReport;  // what a travelled sector shows in the port listing
};

const WordPattern kWordPatterns[] = {
    // Every word -1. Each real is W = 65535 (2^-130) with M = -1: 400 of them round to 0.
    {"allOnes", 0xFF, 0xFF, -1, -9, 13154, "-1", "-1,000",
     " 1000 ports are open for business and have a net worth of 0.\n"
     " 0 planets exist in the universe, 0% have Citadels.\n"
     " 149 Traders (0% Good) and 50 Aliens (0% Good) are active in the game.\n"
     " -1,300 Fighters and -1,149 Mines are in use throughout the Universe.\n"
     " 50 Corporations are in business.\n\n",
     " 0"},
    // Even words 32767, odd words -129. Each real is W = 32767, M = 0x7FFF7FFF: infinite. The
    // game "began" on day 32767, 19614 days from now, so there are -19614 aliens, and 50 good
    // ones are 5000 / -19614 = 0 percent.
    {"largestAtEvenOffsets", 0xFF, 0x7F, 32767, 32759, -19614, "32,767", "32,767,000",
     " 1000 ports are open for business and have a net worth of inf.\n"
     " 151 planets exist in the universe, 100% have Citadels.\n"
     " 149 Traders (100% Good) and -19614 Aliens (0% Good) are active in the game.\n"
     " 42,597,100 Fighters and 35,214,979 Mines are in use throughout the Universe.\n"
     " 50 Corporations are in business.\n\n",
     " 0"},
    // Even words -129, odd words 32767. Each real is W = 65407 (2^-258) with M = 0xFF7FFF7F.
    {"largestAtOddOffsets", 0x7F, 0xFF, -129, 119, 13282, "-129", "-129,000",
     " 1000 ports are open for business and have a net worth of 0.\n"
     " 0 planets exist in the universe, 0% have Citadels.\n"
     " 149 Traders (0% Good) and 50 Aliens (0% Good) are active in the game.\n"
     " -167,700 Fighters and 2,286,083 Mines are in use throughout the Universe.\n"
     " 50 Corporations are in business.\n\n",
     " 0"},
    // Even words -32768, odd words 128. Each real is W = 32768, M = 0x80008000, a factor of
    // 2^-16: 2^32623, infinite. Corporation names have length 0 and still count.
    {"smallestAtEvenOffsets", 0x00, 0x80, -32768, 32758, -19615, "-32,768", "-32,768,000",
     " 1000 ports are open for business and have a net worth of inf.\n"
     " 0 planets exist in the universe, 0% have Citadels.\n"
     " 149 Traders (0% Good) and -19615 Aliens (0% Good) are active in the game.\n"
     " -42,598,400 Fighters and -35,216,128 Mines are in use throughout the Universe.\n"
     " 50 Corporations are in business.\n\n",
     " 0"},
    // Even words 128, odd words -32768. Each real is W = 128, M = 0x00800080: 2^-1 + 2^-9 +
    // 2^-25, and 400 of them 200.78 credits. Port number 128 is a port: regenerated from day 128
    // (capped at 14400 minutes) each stock gains 128 * 14400 / 2880 = 640 plus less than one,
    // 128 -> 768, which is 10 * 768 / 128 = 60 percent of 1280.
    {"smallestAtOddOffsets", 0x80, 0x00, 128, -138, 13025, "128", "128,000",
     " 1000 ports are open for business and have a net worth of 201.\n"
     " 151 planets exist in the universe, 100% have Citadels.\n"
     " 149 Traders (100% Good) and 50 Aliens (100% Good) are active in the game.\n"
     " 166,400 Fighters and -2,287,232 Mines are in use throughout the Universe.\n"
     " 50 Corporations are in business.\n\n",
     "    768  60%    768  60%    768  60%"},
};

GameBuilder patternUniverse(const WordPattern& p) {
  GameBuilder game;
  for (const GameFile file : fixture::kReadingOrder) {
    std::vector<std::uint8_t> bytes(game.contents(file).size());
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      bytes[k] = k % 2 == 0 ? p.first : p.second;
    }
    game.bytes(file, 0, 0, bytes);
  }
  return game.trader(5, "Bob", p.corpNumber);
}

// Bob's bitmap record starts at an even offset: byte b holds `first` when b is even.
bool patternMarks(const WordPattern& p, int sector) {
  const int bit = sector - 1;
  const std::uint8_t byte = (bit / 8) % 2 == 0 ? p.first : p.second;
  return ((byte >> (bit % 8)) & 1) != 0;
}

std::string patternCapture(const WordPattern& p) {
  const std::string w = std::to_string(p.word);
  std::string capture =
      "Command [TL=00:01:00] (?=Help)? V\n"
      "         Kelvaro Game Configuration and Status\n\n";
  capture += " Initial Turns per day " + w + ", fighters " + w + ", credits " + w + ", holds " + w;
  capture += ".\n Inactive players will be deleted after " + w + " days.\n";
  capture += " Maximum players 150, sectors 1000, ports 400, planets 150.\n";
  capture += " The Maximum number of Planets per sector: " + w + ", Traders on a Corp: " + w;
  capture += ",\n                Ships per FedSpace Sector: " + w + ".\n\n";
  capture += "         The StarDock is located in sector " + w + ".\n";
  capture += "         Photon Missile Wave duration is " + w + " seconds.\n";
  capture += "         Ver# 1.03d running under SOMETHING\n";
  capture += "         The local display is OFF AT ALL TIMES.\n";
  capture += "         This game has been running for " + std::to_string(p.daysRunning);
  capture += " days.\n\n-=-=-=-  Current Stats for 03:07:09 PM Tue Jan 05, 2036 -=-=-=-\n\n";
  capture += p.statsRows;
  // No fighter mode is 0, 1 or 2, so every line ends after the owner; no toll is shown.
  capture += kFighterHeadings;
  for (int j = 1; j <= kSectorCount; ++j) {
    capture += "  " + right(j, 4) + "  " + right(p.wordGrouped, 10) + "         Corp      \n";
  }
  capture += fighterTotalLine(p.thousandGrouped, "0");
  capture += kMineHeadings;
  for (int j = 1; j <= kSectorCount; ++j) {
    capture += "  " + right(j, 4) + "  " + right(w, 10) + "      Corporate\n";
  }
  capture += "  " + right(p.thousandGrouped, 16) + " Total\n\n";

  capture += kListingsStart +
             "<Computer>\n\n"
             "<Computer activated>\n\n"
             "Computer command (?=Help) ? X\n"
             "<List Avoided Sectors>\n\n";
  for (int j = 1; j <= kSectorCount; ++j) {
    if (patternMarks(p, j)) {
      capture += right(j, 8);
    }
  }
  capture += "\n\nComputer command (?=Help) ? : \n";
  // No warp is 0, so a travelled sector shows all six.
  for (int j = 1; j <= kSectorCount; ++j) {
    capture += right(j, 4);
    if (patternMarks(p, j)) {
      for (int k = 0; k < SectorRecord::warpCount; ++k) {
        capture += right(w, 5);
      }
    } else {
      capture += right(0, 5);
    }
    capture += "\n";
  }
  capture += "\n: \n";
  for (int j = 1; j <= kSectorCount; ++j) {
    capture += right(j, 4) + (patternMarks(p, j) ? p.portReport : " 0") + "\n";
  }
  return capture +
         "\n: ENDINTERROG\n\n\n\n"
         "Computer command (?=Help) ? Q\n\n"
         "<Computer deactivated>\n\n"
         "Command [TL=00:00:07] (?=Help)? ";
}

TEST(ExtremeWords, EveryWordAtOneExtremeGivesTheCaptureWorkedOutByHand) {
  for (const WordPattern& p : kWordPatterns) {
    SCOPED_TRACE(p.label);
    ASSERT_EQ(p.word, static_cast<std::int16_t>(p.first | p.second << 8));
    const fuzz::FuzzRun run = cleanRun(patternUniverse(p));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Player #5, corp #" + std::to_string(p.corpNumber) + "\r\n"),
              std::string::npos)
        << run.out;
    expectSameText(text(run.capture), testkit::onDisk(patternCapture(p)));
  }
}

// ---------------------------------------------------------------------------------------------
// Game reals at the edges, as the tolls of Bob's toll fighters (one fighter in each of sectors
// 1, 2, ...) and as the credits of active ports 1, 2, ...: the toll total and the net worth are
// the same sum. A real is never negative, so neither sum can be "nan"; "inf" absorbs the rest.
struct RealCase {
  const char* label;
  std::vector<std::array<std::uint8_t, 6>> reals;
  std::vector<std::string> tollColumns;  // "" where the toll is not shown
  std::string total;
};

const std::string k2To1023 =
    "89,884,656,743,115,795,386,465,259,539,451,236,680,898,848,947,115,328,636,715,040,578,866,"
    "337,902,750,481,566,354,238,661,203,768,010,560,056,939,935,696,678,829,394,884,407,208,311,"
    "246,423,715,319,737,062,188,883,946,712,432,742,638,151,109,800,623,047,059,726,541,476,042,"
    "502,884,419,075,341,171,231,440,736,956,555,270,413,618,581,675,255,342,293,149,119,973,622,"
    "969,239,858,152,417,678,164,812,112,068,608";
// 2^1024 - 2^992: the largest game real, 309 digits.
const std::string kLargestReal =
    "179,769,313,444,375,785,804,716,951,854,354,619,882,891,377,169,175,781,816,182,674,616,961,"
    "176,259,784,125,198,140,660,037,516,974,348,631,994,421,762,226,446,816,869,970,955,543,759,"
    "770,491,413,311,409,368,226,601,585,596,996,079,905,895,067,314,445,021,443,428,195,679,124,"
    "247,244,802,812,889,437,845,923,398,136,674,762,836,831,123,986,983,674,542,561,998,984,190,"
    "596,056,162,274,942,292,318,541,389,496,320";

const RealCase kRealCases[] = {
    // 2^-128, (1 - 2^-31) * 2^-130, the smallest subnormal 2^-1074, and (2 - 2^-31) * 2^-1075
    // rounded up to it: all above zero, so shown, and each rounds to 0.
    {"tinyTollsAreShownAsZero",
     {real6(1, 0), real6(0xFFFF, -1), real6(64591, 0), real6(64590, kMantissaMax)},
     {"0", "0", "0", "0"},
     "0"},
    // A zero exponent word; the smallest mantissa, a factor of 0, at an exponent of 1024;
    // 2^-1075, halfway to the smallest subnormal, rounded to even; 2^-32768 with the largest
    // factor; 2^-130 with a factor of 0. None is above zero, so none is shown.
    {"zeroTollsAreNotShown",
     {real6(0, kMantissaMax), real6(1153, kMantissaMin), real6(64590, 0),
      real6(32897, kMantissaMax), real6(0xFFFF, kMantissaMin)},
     {"", "", "", "", ""},
     "0"},
    // (2 - 2^-31) * 2^31 = 2^32 - 1 and 2^-31 * 2^62 = 2^31.
    {"exactFigures",
     {real6(160, kMantissaMax), real6(191, kMantissaMin + 1)},
     {"4,294,967,295", "2,147,483,648"},
     "6,442,450,943"},
    {"theLargestRealInFull", {real6(1152, kMantissaMax)}, {kLargestReal}, kLargestReal},
    // 2^1024 * 1/2 and 2^1025 * 1/4 are both 2^1023, finite; their sum is not.
    {"twoFiniteTollsOverflowTheirSum",
     {real6(1153, -(1 << 30)), real6(1154, -1610612736)},
     {k2To1023, k2To1023},
     "inf"},
    // 2^1024 itself; 2^32767 with the smallest factor above 1; 2^32638 with the largest.
    {"infiniteTollsAreShownAndTotalled",
     {real6(1153, 0), real6(129, 0), real6(32896, 1), real6(32767, kMantissaMax)},
     {"inf", "1", "inf", "inf"},
     "inf"},
};

TEST(ExtremeReals, TollsAndPortCreditsAtTheEdgesOfTheRealFormat) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(c.label);
    GameBuilder game;
    game.trader(5, "Bob");
    std::string lines;
    for (std::size_t k = 0; k < c.reals.size(); ++k) {
      const int n = static_cast<int>(k) + 1;
      game.sectorWord(n, SectorRecord::fighters, 1)
          .sectorWord(n, SectorRecord::fighterOwner, 5)
          .sectorWord(n, SectorRecord::fighterMode, FighterMode::toll)
          .sectorReal(n, SectorRecord::tollCredits, c.reals[k])
          .portWord(n, PortRecord::active, 1)
          .portReal(n, PortRecord::credits, c.reals[k]);
      lines += "  " + right(n, 4) + "           1       Personal    Charge Toll " +
               (c.tollColumns[k].empty() ? "" : right(c.tollColumns[k], 10)) + "\n";
    }
    const fuzz::FuzzRun run = cleanRun(game);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string capture = text(run.capture);
    const std::string count = std::to_string(c.reals.size());
    EXPECT_EQ(between(capture, testkit::onDisk(kFighterHeadings), "Command [TL=00:00:51]"),
              testkit::onDisk(kFighterHeadings + lines + fighterTotalLine(count, c.total)));
    EXPECT_NE(capture.find(testkit::onDisk(
                  " 0 ports are open for business and have a net worth of " + c.total + ".\n")),
              std::string::npos);
  }
}

// Sector slots 999 and 1000 are summed as ports: the fighter-owner word is read as "active" and
// the toll as credits. Someone else's tolls of 2^1023 in 999 and Bob's 12,345 in 1000 make a net
// worth of 2^1023 + 12,345, which is 2^1023 again (its last bit is worth 2^971).
TEST(ExtremeReals, TheLastTwoSectorsAddTheirTollsToTheNetWorth) {
  GameBuilder game;
  game.trader(5, "Bob");
  for (const auto& [sector, owner, toll] :
       {std::tuple{999, 6, real6(1152, 0)}, std::tuple{1000, 5, fixture::encodeReal6(12345)}}) {
    game.sectorWord(sector, SectorRecord::fighters, 2)
        .sectorWord(sector, SectorRecord::fighterOwner, static_cast<std::int16_t>(owner))
        .sectorWord(sector, SectorRecord::fighterMode, FighterMode::toll)
        .sectorReal(sector, SectorRecord::tollCredits, toll);
  }
  const fuzz::FuzzRun run = cleanRun(game);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string capture = text(run.capture);
  EXPECT_NE(capture.find(testkit::onDisk(" 0 ports are open for business and have a net worth of " +
                                         k2To1023 + ".\n")),
            std::string::npos);
  EXPECT_NE(capture.find(testkit::onDisk(kFighterHeadings +
                                         "  1000           2       Personal    Charge Toll     "
                                         "12,345\n" +
                                         fighterTotalLine("2", "12,345"))),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Counted names at their shortest and longest. A trader name of 255 characters would run from
// byte 43 of its record far into the next ones; it can never match, as a typed name has at most
// 49 characters, and the search must not look past the record to find that out.
TEST(ExtremeNames, TraderNamesOfLengthZeroAnd255NeverMatch) {
  const std::string longest(kUserNameLimit, 'Q');
  const auto universe = [&longest](bool withBob) {
    GameBuilder game;
    for (int i = GameDataStream::firstTrader; i <= GameDataStream::lastNameTested; ++i) {
      // The characters after the length byte spell the typed names.
      game.counted(GameFile::gameData, i, TraderRecord::name, i % 2 == 0 ? "Bob" : longest)
          .byte(GameFile::gameData, i, TraderRecord::name, i % 2 == 0 ? 0 : 255)
          .word(GameFile::gameData, i, TraderRecord::inUse, 1);
    }
    if (withBob) {
      game.trader(7, "Bob");
    }
    return game;
  };
  for (const std::string& name : {std::string("Bob"), longest}) {
    SCOPED_TRACE(name);
    const fuzz::FuzzRun run = cleanRun(universe(false), name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "** ERROR ** Did not find match for user name \"" + name + "\".\r\n");
  }
  // Records 2 to 149 are traders in use, whatever their names; the aliens are none of them good.
  const fuzz::FuzzRun run = cleanRun(universe(true));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Player #7, corp #0\r\n"), std::string::npos);
  EXPECT_NE(text(run.capture)
                .find(testkit::onDisk(
                    " 148 Traders (100% Good) and 50 Aliens (0% Good) are active in the game.\n")),
            std::string::npos);
}

// Only a name of exactly eight blanks is a vacant corporation; lengths 0 and 255 are not,
// record 50, the last in the file, included. Record 0 is passed over whatever it holds.
TEST(ExtremeNames, CorporationNamesOfLengthZeroAnd255AreCorporations) {
  GameBuilder game;
  game.trader(5, "Bob");
  const std::string blanksToTheEnd(CorpRecord::size - CorpRecord::name - 1, ' ');
  for (int j = 0; j < CorpRecord::count; ++j) {
    game.corpName(j, "        ");
  }
  game.corpName(0, "").corpName(1, "").corpName(2, blanksToTheEnd).corpName(50, blanksToTheEnd);
  game.byte(GameFile::corps, 2, CorpRecord::name, 255)
      .byte(GameFile::corps, 50, CorpRecord::name, 255);
  const fuzz::FuzzRun run = cleanRun(game);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(text(run.capture).find(testkit::onDisk(" 3 Corporations are in business.\n\n")),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Owner words and port numbers anywhere in 16 bits. Bob (trader 5) has travelled sectors 1 to 8
// and 11 to 17. Sectors 1 to 8 hold 1,000 * k fighters and k mines of one owner each, over port
// 1; sectors 11 to 17 hold no fighters and the port numbers below. The owner code of Bob's
// corporation is -(corpNumber + 10) in 16 bits.
constexpr std::int16_t kOwners[] = {-32768, -1, 0, 5, 32758, 32759, 32767, -10};
constexpr std::int16_t kPortNumbers[] = {-32768, -1, 0, 1, 400, 401, 32767};

// Port 1: stocks 100, 200, 300 of 1,000 each, the second sold. Port 400: 32767 and -32768 of
// +-32770 (99 percent each way), the first sold, and nothing of nothing, sold.
const std::string kPortOneReport = "    100  10% -  200  20%    300  30%";
const std::string kPortFourHundredReport = " -32767  99%  -32768  99% -    0   0%";

GameBuilder ownerUniverse(std::int16_t corpNumber) {
  GameBuilder game;
  game.trader(5, "Bob", corpNumber);
  for (int k = 1; k <= 8; ++k) {
    game.sectorWord(k, SectorRecord::fighters, static_cast<std::int16_t>(1000 * k))
        .sectorWord(k, SectorRecord::fighterOwner, kOwners[k - 1])
        .sectorWord(k, SectorRecord::mines, static_cast<std::int16_t>(k))
        .sectorWord(k, SectorRecord::mineOwner, kOwners[k - 1])
        .sectorWord(k, SectorRecord::portNumber, 1)
        .travel(5, k);
  }
  for (int k = 0; k < 7; ++k) {
    game.sectorWord(11 + k, SectorRecord::portNumber, kPortNumbers[k]).travel(5, 11 + k);
  }
  struct Port {
    int number;
    std::int16_t stock[3], capacityTens[3], tradeSign[3];
  };
  for (const Port& p : {Port{1, {100, 200, 300}, {100, 100, 100}, {0, -1, 0}},
                        Port{400, {32767, -32768, 0}, {3277, -3277, 0}, {-32768, 32767, -1}}}) {
    // Updated this very minute, so nothing regenerates.
    game.portWord(p.number, PortRecord::classCode, 1)
        .portWord(p.number, PortRecord::lastUpdateDay, kToday)
        .portWord(p.number, PortRecord::lastUpdateMinute, kMinuteNow);
    for (int k = 0; k < PortRecord::productCount; ++k) {
      game.portWord(p.number, wordAt(PortRecord::stock, k), p.stock[k])
          .portWord(p.number, wordAt(PortRecord::capacityTens, k), p.capacityTens[k])
          .portWord(p.number, wordAt(PortRecord::tradeSign, k), p.tradeSign[k]);
    }
  }
  return game;
}

struct OwnerCase {
  std::int16_t corpNumber;
  int corpSector;  // the sector whose owner word is the corporation's code; 0 for none
};

TEST(ExtremeOwners, ScansAndPortViewsFollowOwnerWordsAndPortNumbersInSixteenBits) {
  const OwnerCase cases[] = {
      {32767, 6},   // code -32777 in 16 bits: 32759
      {-32768, 5},  // code 32758
      {32758, 1},   // code -32768
      {32759, 7},   // code 32767
      {-9, 2},      // code -1
      {-10, 3},     // code 0: the owner word of nobody's fighters
      {-15, 4},     // code 5, Bob's own number: corporate wins
      {0, 0},       // no corporation: owner -10 in sector 8 is nobody's
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE("corporation " + std::to_string(c.corpNumber));
    const fuzz::FuzzRun run = cleanRun(ownerUniverse(c.corpNumber));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Player #5, corp #" + std::to_string(c.corpNumber) + "\r\n"),
              std::string::npos);

    std::string fighters;
    std::string mines;
    std::string ports;
    int fighterTotal = 0;
    int mineTotal = 0;
    for (int k = 1; k <= 8; ++k) {
      const bool corporate = k == c.corpSector;
      const bool personal = k == 4 && !corporate;
      if (corporate || personal) {
        fighters += "  " + right(k, 4) + "  " + right(std::to_string(k) + ",000", 10) +
                    (corporate ? "         Corp      " : "       Personal    ") + "Defensive   \n";
        mines += "  " + right(k, 4) + "  " + right(k, 10) +
                 (corporate ? "      Corporate\n" : "       Personal\n");
        fighterTotal += k;
        mineTotal += k;
      }
      // Fighters of owner 0 never guard a port.
      ports += right(k, 4) + (corporate || personal || k == 3 ? kPortOneReport : " 0") + "\n";
    }
    ports += "   9 0\n  10 0\n";
    for (int k = 0; k < 7; ++k) {
      const std::int16_t number = kPortNumbers[k];
      ports += right(11 + k, 4) +
               (number == 1     ? kPortOneReport
                : number == 400 ? kPortFourHundredReport
                                : " 0") +
               "\n";
    }
    const std::string capture = text(run.capture);
    EXPECT_EQ(between(capture, testkit::onDisk(kFighterHeadings), testkit::onDisk(kListingsStart)),
              testkit::onDisk(kFighterHeadings + fighters +
                              fighterTotalLine(std::to_string(fighterTotal) + ",000", "0") +
                              kMineHeadings + mines + "  " + right(std::to_string(mineTotal), 16) +
                              " Total\n\n"));
    EXPECT_EQ(between(capture, testkit::onDisk("\n: \n   1"), testkit::onDisk("  18 0\n")),
              testkit::onDisk("\n: \n" + ports));
  }
}

}  // namespace
}  // namespace orrel
