// What lies near a sector, asked as whole runs over a small universe made for it: the answer's
// lines on standard output, why a question found nothing on standard error, and no file written.
//
// Ann (player 5) has travelled 1 (warps 2, 4), 2 (1, 3), 3 (2, 9, 10), 4 (1, 5, 11), 5 (4, 8),
// 6 (7), 7 (6) and 10 (5), and avoids 4: 8, 9 and 11 are known only as warps' far ends, and 11
// lies only past the avoided 4. Her computer reports the ports of sectors 1 (BSS: 1,000, 2,000
// and 3,000 units), 2 (SBB: 4,000, 500, 600), 3 (BBS: 700, 800, 900), 5 (SBS: 100, 200, 300) and
// 7 (SSB: 50, 60, 70), each product of capacity 10,000. The trade pairs: 1 and 2 (2 and 3 go to
// 2, 500 and 600 units; 1 comes back, 1,000: volume 2,100, rank 1) and 2 and 3 (1 goes to 3,
// 700; 3 comes back, 600: volume 1,300, rank 2).
#include <gtest/gtest.h>

#include "base/failure.h"
#include "fixture/game_builder.h"
#include "platform/console.h"
#include "run/command_line.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

using fixture::GameBuilder;
using testkit::RunOutcome;

// Builds the universe described above. Warps are given just for the travelled sectors, so 8, 9 and
// 11 exist only as targets in other sectors' lists. Sectors 6 and 7 warp to each other and nothing
// else, which makes them an island no course from 1 can enter. Changing a warp, a stock or the
// avoided sector changes the expected lines of several tests below.
GameBuilder annsGame() {
  GameBuilder game;
  game.trader(5, "Ann");
  game.warps(1, {2, 4}).warps(2, {1, 3}).warps(3, {2, 9, 10}).warps(4, {1, 5, 11});
  game.warps(5, {4, 8}).warps(6, {7}).warps(7, {6}).warps(10, {5});
  for (const int sector : {1, 2, 3, 4, 5, 6, 7, 10}) {
    game.travel(5, sector);
  }
  // Sector 4 carries the short way from 1 to 5 (1, 4, 5: 2 hops). Avoiding it forces the way 1, 2,
  // 3, 10, 5, so port 5 is listed at 4 hops.
  game.avoid(5, 4);
  // The trade letters run in product order and are the port's side of the trade: "BSS" buys
  // product 1 and sells 2 and 3.
  struct Port {
    int sector;
    const char* trade;
    // Braces reject a constant that does not fit, so a stock above 32,767 would not compile.
    std::int16_t stock[3];
  };
  for (const Port& p : {Port{1, "BSS", {1000, 2000, 3000}}, Port{2, "SBB", {4000, 500, 600}},
                        Port{3, "BBS", {700, 800, 900}}, Port{5, "SBS", {100, 200, 300}},
                        Port{7, "SSB", {50, 60, 70}}}) {
    // Port slot k in sector k, updated at the moment of the run: nothing regenerates.
    game.sectorWord(p.sector, SectorRecord::portNumber, static_cast<std::int16_t>(p.sector))
        .portWord(p.sector, PortRecord::classCode, 1)
        .portWord(p.sector, PortRecord::lastUpdateDay, 13153)
        .portWord(p.sector, PortRecord::lastUpdateMinute, 907);
    // Capacity is stored in tens, so 1000 stands for 10,000 units, and 700 units read as 7%. A
    // part of a percent is dropped: port 7's 70 units are 0.7% and print as 0%. A product the port
    // buys gets the sign -1, one it sells gets 1.
    for (int k = 0; k < PortRecord::productCount; ++k) {
      game.portWord(p.sector, wordAt(PortRecord::stock, k), p.stock[k])
          .portWord(p.sector, wordAt(PortRecord::capacityTens, k), 1000)
          .portWord(p.sector, wordAt(PortRecord::tradeSign, k), p.trade[k] == 'B' ? -1 : 1);
    }
  }
  return game;
}

// Gives each test a fresh copy of Ann's game and checks, after the test, that its runs neither
// changed a game file nor left a new one beside the game.
class NearQuestionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    annsGame().writeTo(temp.path() / "game");
    // Taken after the game is written and before any run, so a difference in TearDown can come
    // only from the runs of the test.
    before = fixture::snapshotDirectory(temp.path() / "game");
  }
  void TearDown() override {
    // The directory may hold nothing but the game folder; a capture or other output written there
    // by a question would show up as a second name.
    EXPECT_EQ(testkit::entryNames(temp.path()), std::set<std::string>{"game"});
    EXPECT_EQ(fixture::snapshotDirectory(temp.path() / "game"), before);
  }
  // Runs the program in this process as Ann against the test's game. Quiet is the default, so
  // standard output holds the answer alone; pass false to get the progress lines and headers too.
  // The question goes after the fixed arguments, in the order given.
  RunOutcome ask(std::vector<std::string> question, bool quiet = true) {
    std::vector<std::string> arguments{"Ann", "-KV", temp / "game"};
    if (quiet) {
      arguments.emplace_back(kQuietOption);
    }
    arguments.insert(arguments.end(), question.begin(), question.end());
    return testkit::runInProcess(arguments);
  }
  // What a run that is not quiet prints before its answer. It names the temporary directory, so it
  // has to be built for each test and cannot be a constant.
  std::string progress() const {
    return std::string(testkit::kBanner) + "Searching for user \"Ann\" ...\r\n" +
           fixture::readingLines(temp / "game/", 6) + "Player #5, corp #0\r\n";
  }

  testkit::TempDirectory temp;
  std::map<std::string, std::vector<std::uint8_t>> before;
};

// Ends every line, the last one included, with kPipeLineEnd. Answers use this ending, while
// progress, errors and hints end in "\r\n", so the two must not be mixed in an expected text.
std::string lines(std::initializer_list<const char*> texts) {
  std::string joined;
  for (const char* text : texts) {
    joined += std::string(text) + kPipeLineEnd;
  }
  return joined;
}

std::string hint(const std::string& text) { return kHintPrefix + text + "\r\n"; }

// The first column is the hop count, and rows are ordered by it. The whole output is compared, so
// a row too many, too few or out of order fails. From sector 4, for example, 11 is 1 hop away and
// 8 is 2 (4, 5, 8): avoiding a sector does not stop a question from starting there.
TEST_F(NearQuestionRun, EachListNearestFirst) {
  struct Case {
    std::vector<std::string> question;
    std::string answer;
  };
  for (const Case& c : {
           Case{{kPortsNearOption, "1"},
                lines({"  0    1 BSS   1000   2000   3000     10%     20%     30%",
                       "  1    2 SBB   4000    500    600     40%      5%      6%",
                       "  2    3 BBS    700    800    900      7%      8%      9%",
                       "  4    5 SBS    100    200    300      1%      2%      3%"})},
           Case{{kPortsNearOption, "1", kBuysOption, "1"},
                lines({"  0    1 BSS   1000   2000   3000     10%     20%     30%",
                       "  2    3 BBS    700    800    900      7%      8%      9%"})},
           // Both: a port that sells 1 and buys 2; 5 the long way round the avoided 4.
           Case{{kSellsOption, "1", kPortsNearOption, "1", kBuysOption, "2"},
                lines({"  1    2 SBB   4000    500    600     40%      5%      6%",
                       "  4    5 SBS    100    200    300      1%      2%      3%"})},
           Case{{kPortsNearOption, "1", kWithinOption, "0"},
                lines({"  0    1 BSS   1000   2000   3000     10%     20%     30%"})},
           Case{{kPortsNearOption, "3", kWithinOption, "1", kSellsOption, "1"},
                lines({"  1    2 SBB   4000    500    600     40%      5%      6%"})},
           // 11 lies only past the avoided 4.
           Case{{kFrontierNearOption, "1"}, lines({"  3    9    3", "  5    8    5"})},
           Case{{kFrontierNearOption, "4", kWithinOption, "2"},
                lines({"  1   11    4", "  2    8    5"})},
           // A frontier sector as the start: the first travelled sector that lists it.
           Case{{kFrontierNearOption, "8"}, lines({"  0    8    5"})},
           // 1 is the nearer end of its own pair.
           Case{{kPairsNearOption, "1"},
                lines({"  0    1    2   2100    1 2:500,3:600 1:1000",
                       "  1    2    3   1300    2 1:700 3:600"})},
           Case{{kPairsNearOption, "2", kWithinOption, "0"},
                lines({"  0    1    2   2100    1 2:500,3:600 1:1000",
                       "  0    2    3   1300    2 1:700 3:600"})},
           Case{{kPairsNearOption, "3"},
                lines({"  0    2    3   1300    2 1:700 3:600",
                       "  1    1    2   2100    1 2:500,3:600 1:1000"})},
       }) {
    SCOPED_TRACE(c.answer);
    const RunOutcome outcome = ask(c.question);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.answer);
    EXPECT_EQ(outcome.err, "");
  }
}

// The header comes between the progress lines and the first row.
TEST_F(NearQuestionRun, WithoutQuietAHeaderNamesTheColumns) {
  struct Case {
    std::vector<std::string> question;
    const char* header;
    const char* first;
  };
  for (const Case& c : {
           Case{{kPortsNearOption, "7"},
                "hop  sec B/S  amt 1  amt 2  amt 3  full 1  full 2  full 3",
                "  0    7 SSB     50     60     70      0%      0%      0%"},
           Case{{kFrontierNearOption, "5"}, "hop  sec from", "  1    8    5"},
           Case{{kPairsNearOption, "2", kWithinOption, "0"},
                "hop sec1 sec2 volume rank 1>2 2>1",
                "  0    1    2   2100    1 2:500,3:600 1:1000"},
       }) {
    const RunOutcome outcome = ask(c.question, false);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Only the start of the output is compared, because an answer may go on: the pairs near 2
    // within 0 hops have a second row, for 2 and 3.
    const std::string expected = progress() + lines({c.header, c.first});
    EXPECT_EQ(outcome.out.substr(0, expected.size()), expected);
  }
  // Nothing found: the line alone, no header.
  const RunOutcome none = ask({kPairsNearOption, "8"}, false);
  // Compared in full, so a header printed above the line would fail.
  EXPECT_EQ(none.out, progress() + lines({"No trade pair can be reached from sector 8."}));
}

// Finding nothing is an answer, not an error: status 0, the plain line on standard output, and the
// reason apart from it as a hint, with no error text.
TEST_F(NearQuestionRun, NothingFoundSaysWhy) {
  struct Case {
    std::vector<std::string> question;
    const char* nothing;
    const char* why;
  };
  // Each case has a different cause. No port both buys and sells product 1. Sector 8 has no known
  // warps. From 2 the nearest frontier sector is 9, by way of 3, which is 2 hops against a limit
  // of 1. From 10 the way to a pair is 10, 5, 4, 1, through the avoided 4. Port 7 does buy 3 and
  // sell 2, but lies on the island. From 6 port 7 is 1 hop away, beyond a limit of 0.
  for (const Case& c : {
           Case{{kPortsNearOption, "1", kBuysOption, "1", kSellsOption, "1"},
                "No reported port that buys product 1 and sells product 1 can be reached from "
                "sector 1.",
                "No reported port buys product 1 and sells product 1."},
           Case{{kPairsNearOption, "8"},
                "No trade pair can be reached from sector 8.",
                "Sector 8 is not travelled: its warps are unknown."},
           Case{{kFrontierNearOption, "2", kWithinOption, "1"},
                "No frontier sector can be reached from sector 2 within 1 hop.",
                "The nearest lies 2 hops away."},
           Case{{kPairsNearOption, "10"},
                "No trade pair can be reached from sector 10.",
                "Every known way passes an avoided sector: the shortest known way, 3 hops, "
                "passes the avoided sector 4."},
           Case{{kPortsNearOption, "1", kBuysOption, "3", kSellsOption, "2"},
                "No reported port that buys product 3 and sells product 2 can be reached from "
                "sector 1.",
                "The known warps from sector 1 lead to none."},
           Case{{kPortsNearOption, "6", kWithinOption, "0"},
                "No reported port can be reached from sector 6 within 0 hops.",
                "The nearest lies 1 hop away."},
       }) {
    SCOPED_TRACE(c.nothing);
    const RunOutcome outcome = ask(c.question);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, lines({c.nothing}));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.hint, hint(c.why));
  }
}

// Unlike the questions above, a course that cannot be found is a failure, with an error line and a
// failing status as well as the hint.
TEST_F(NearQuestionRun, ACourseSaysWhyThereIsNoneOrWhereItGoesRound) {
  // Round the avoided 4, with the note after the course; quiet, the sectors alone.
  const RunOutcome round = ask({kCourseOption, "1", "5"}, false);
  EXPECT_EQ(round.status, 0) << round.err;
  EXPECT_EQ(round.out, progress() + lines({"1 > 2 > 3 > 10 > 5 (4 hops)",
                                           "the shortest known way, 2 hops, passes the avoided "
                                           "sector 4"}));
  // Quiet drops the arrows, the hop count and the note, leaving the sectors separated by spaces.
  EXPECT_EQ(ask({kCourseOption, "1", "5"}).out, lines({"1 2 3 10 5"}));
  // As short as any known way: no note.
  EXPECT_EQ(ask({kCourseOption, "1", "3"}, false).out, progress() + lines({"1 > 2 > 3 (2 hops)"}));

  struct Case {
    int from, to;
    const char* why;
  };
  // The reasons are told apart by what is known. 11 is reached by 1, 4, 11, so only the avoided 4
  // stands in the way. 9 was never travelled. No list holds 12. 7 is listed, but only by 6, which
  // 1 cannot reach.
  for (const Case& c : {
           Case{1, 11,
                "Every known way passes an avoided sector: the shortest known way, 2 hops, "
                "passes the avoided sector 4."},
           Case{9, 1, "Sector 9 is not travelled: its warps are unknown."},
           Case{1, 12, "No known warp leads to sector 12."},
           Case{1, 7, "The known warps from sector 1 do not lead to sector 7."},
       }) {
    SCOPED_TRACE(c.why);
    const RunOutcome outcome = ask({kCourseOption, std::to_string(c.from), std::to_string(c.to)});
    EXPECT_EQ(outcome.status, kExitFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "** ERROR ** No known course from sector " + std::to_string(c.from) +
                               " to sector " + std::to_string(c.to) + ".\r\n");
    EXPECT_EQ(outcome.hint, hint(c.why));
  }
}

// The parse cases of every such option are the command line's own tests; here a few, as whole
// runs: the message, the usage line and status 2, before anything is read.
TEST_F(NearQuestionRun, AProductOrAHopCountOutOfRangeOrWithoutItsQuestionIsAUsageError) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Four ways to be wrong: a value outside its range, an option at the end with its value missing,
  // two options that exclude each other, and --within beside a plain file name, with no question
  // for it to narrow.
  for (const Case& c : {
           Case{{kPortsNearOption, "1", kBuysOption, "4"},
                "\"4\" after --buys is not a product from 1 to 3."},
           Case{{kPairsNearOption, "1", kWithinOption},
                "--within needs HOPS, a number of hops from 0 to 1000."},
           Case{{kCourseOption, "1", "5", kWithinOption, "3"},
                "--course and --within cannot be used together."},
           Case{{"cap.txt", kWithinOption, "2"},
                "--within narrows a question; give it with --ports-near, --frontier-near or "
                "--pairs-near."},
       }) {
    SCOPED_TRACE(c.message);
    const RunOutcome outcome = ask(c.arguments, true);
    EXPECT_EQ(outcome.status, kExitUsage);
    EXPECT_EQ(outcome.out, "");
    // The match is exact: the message, then the usage line, and nothing from a started run.
    EXPECT_EQ(outcome.err, std::string("** ERROR ** ") + c.message + "\r\n" + kUsageLine);
  }
}

}  // namespace
}  // namespace orrel
