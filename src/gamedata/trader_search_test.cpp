/*
 * Checks the name search, the hint of a failed search and the owner classes on records built in
 * memory, without any data file. The helpers supply the two inputs: traderRecord lays out a
 * record's bytes, and named gives a name whose typed and stored bytes are the same, which keeps
 * code page conversion out of these cases. Failing searches are checked by catching RunFailure and
 * reading its report.
 */
#include "gamedata/trader_search.h"

#include <gtest/gtest.h>

#include <array>

#include "base/failure.h"
#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "support/test_platform.h"

namespace orrel {
namespace {

// Bytes not written here stay zero. A name may have at most 63 bytes: it starts at byte 43, and a
// longer one would reach the corporation word at byte 106, which is stored after it.
std::array<std::uint8_t, kRecordSize> traderRecord(const std::string& name, std::int16_t inUse,
                                                   std::int16_t corp = 0) {
  std::array<std::uint8_t, kRecordSize> record{};
  record[TraderRecord::name] = static_cast<std::uint8_t>(name.size());
  for (std::size_t k = 0; k < name.size(); ++k) {
    record[TraderRecord::name + 1 + k] = static_cast<std::uint8_t>(name[k]);
  }
  storeWord(record.data() + TraderRecord::inUse, inUse);
  storeWord(record.data() + TraderRecord::corpNumber, corp);
  return record;
}

// A name given as the bytes looked for, as typed.
TraderName named(const std::string& bytes) { return {bytes, bytes, true}; }

// One stored name against one typed name. The inUse word is part of the case because a record that
// is not in use must not match even when the names are equal.
struct NameCase {
  std::string stored;
  std::string typed;
  std::int16_t inUse;
  bool matches;
};

// The case with inUse -1 shows that any nonzero word counts as in use, not just 1. "Bob " and "Bo"
// differ from "Bob" in length alone, so neither padding nor a shared beginning is enough.
TEST(TestTraderName, FoldsOnlyAsciiLettersAndNeedsTheSameLength) {
  const NameCase cases[] = {
      {"BOB", "bob", 1, true},
      {"Bob", "bob", 1, true},
      {"bOb", "BoB", -1, true},
      {"Bob ", "Bob", 1, false},
      {"Bo", "Bob", 1, false},
      {"Bob", "Bob", 0, false},
      {"R2-D2 [x]", "r2-d2 [X]", 1, true},
      {"@", "`", 1, false},  // neighbours of the letters are not folded
      {"\xC9mile", "\xE9mile", 1, false},
      {"\xE9mile", "\xE9MILE", 1, true},
  };
  for (const NameCase& c : cases) {
    TraderMatch match;
    // Corporation 7 and player 12 both differ from the cleared match's 0, so the checks below show
    // whether the two numbers were copied or left alone.
    const auto record = traderRecord(c.stored, c.inUse, 7);
    testTraderName(match, named(c.typed), record.data(), 12);
    EXPECT_EQ(match.playerNumber, c.matches ? 12 : 0) << c.stored << " / " << c.typed;
    EXPECT_EQ(match.corpNumber, c.matches ? 7 : 0) << c.stored << " / " << c.typed;
  }
}

TEST(TestTraderName, ASecondMatchNamesBothRecords) {
  TraderMatch match;
  // The temporary record lives until the end of this statement, which is long enough because the
  // match keeps its own copy of the name.
  testTraderName(match, named("Bob"), traderRecord("BOB", 1).data(), 5);
  try {
    testTraderName(match, named("Bob"), traderRecord("bob", 1).data(), 9);
    // Reached only when the second match did not throw.
    FAIL();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message,
              "** ERROR ** Found multiple matches for user name \"Bob\".\r\n"
              "            Matches numbers 5 and 9.\r\n");
    EXPECT_FALSE(failure.report().showUsage);
    EXPECT_EQ(failure.report().exitStatus, kExitFailure);
  }
}

TEST(TraderSearch, StartPrintsTheSearchLineAndFinishNeedsAMatch) {
  testkit::RecordingConsole console;
  const TraderMatch match = startTraderSearch(console, named("Captain Bob"));
  EXPECT_EQ(console.out, "Searching for user \"Captain Bob\" ...\r\n");
  EXPECT_EQ(match.playerNumber, 0);
  try {
    // "Captain Rob" is one edit away and "Bob" eight, so the hint must turn the file order round.
    finishTraderSearch(match, named("Captain Bob"), {"Bob", "Captain Rob"});
    FAIL();
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.report().message,
              "** ERROR ** Did not find match for user name \"Captain Bob\".\r\n");
    EXPECT_EQ(failure.report().hint,
              "The nearest names in the game: \"Captain Rob\", \"Bob\"; --traders lists them all.");
  }
  // With a match present the empty list of names does not matter, and the call returns quietly.
  EXPECT_NO_THROW(finishTraderSearch(TraderMatch{150, 0}, named("x"), {}));
}

// Up to three names, the nearest first (case is no edit; a tie goes to the earlier record),
// shown as the console shows stored names.
TEST(TraderSearch, AFailedSearchNamesTheNearestStoredNames) {
  // "Mira Sol", "MIRA SAL" and "Mira Sola" lie close enough together to produce ties, and the last
  // name holds an escape byte that the hint must show as "?".
  const std::vector<std::string> names{"Hana Veyl", "Mira Sol",  "Ivo Sterling",
                                       "MIRA SAL",  "Mira Sola", "Esc\x1b[2J"};
  // No stored name holds "Mira Sol " with its trailing space: "Mira Sol" and "Mira Sola" are both
  // one edit away and keep file order, and "MIRA SAL" follows with two. For "esc" the name that
  // holds it comes first, and the other two tie at seven edits.
  const struct {
    const char* typed;
    const char* hint;
  } cases[] = {
      {"Mira", "\"Mira Sol\", \"MIRA SAL\", \"Mira Sola\""},
      {"Mira Sol ", "\"Mira Sol\", \"Mira Sola\", \"MIRA SAL\""},
      {"Mira  Sol", "\"Mira Sol\", \"MIRA SAL\", \"Mira Sola\""},
      {"esc", "\"Esc?[2J\", \"Mira Sol\", \"MIRA SAL\""},
      {"Esc\x1b[2", "\"Esc?[2J\", \"Mira Sol\", \"MIRA SAL\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        nearestNamesHint(named(c.typed), names),
        std::string("The nearest names in the game: ") + c.hint + "; --traders lists them all.")
        << c.typed;
  }
  // A single name gets the singular wording, however far it is from the typed one.
  EXPECT_EQ(nearestNamesHint(named("Bob"), {"Al"}),
            "The one name in the game: \"Al\"; --traders lists them all.");
  EXPECT_EQ(nearestNamesHint(named("Bob"), {}), "The game holds no trader.");
}

// A length byte larger than the record leaves room for: the name ends with the record, and no
// byte past it is read.
TEST(ListedTrader, ANameLongerThanItsRecordEndsWithTheRecord) {
  auto record = traderRecord("Bob", 1);
  record[TraderRecord::name] = 255;
  // Byte 125 is the 83rd and last byte the name can have, so finding 'z' at the end shows that the
  // copy stops exactly there. The zero bytes after "Bob" count as part of the name.
  record[kRecordSize - 1] = 'z';
  const ListedTrader listed = listedTrader(record.data(), 6);
  EXPECT_EQ(listed.storedName.size(), kRecordSize - TraderRecord::name - 1);
  EXPECT_EQ(listed.storedName.substr(0, 3), "Bob");
  EXPECT_EQ(listed.storedName.back(), 'z');
}

// The last two cases are the ends of the 16-bit range. For -32768 the result is -(-32758) = 32758,
// which fits without wrapping.
TEST(CorpOwnerCode, IsMinusTenMinusTheCorporationIn16Bits) {
  EXPECT_EQ(corpOwnerCode(1), -11);
  EXPECT_EQ(corpOwnerCode(7), -17);
  EXPECT_EQ(corpOwnerCode(0), -10);
  EXPECT_EQ(corpOwnerCode(-10), 0);
  EXPECT_EQ(corpOwnerCode(32767), 32759);  // -(32777) wraps
  EXPECT_EQ(corpOwnerCode(-32768), 32758);
}

// In the row with corporation -15 the owner code is -(-15 + 10) = 5, the same as the player
// number, so it pins down which class wins when both tests hold.
TEST(OwnerClass, TellsTheTradersOwnFromItsCorporationsAndEverybodyElses) {
  const struct {
    std::int16_t playerNumber;
    std::int16_t corpNumber;
    std::int16_t ownerWord;
    OwnerClass expected;
  } cases[] = {
      {5, 0, 5, OwnerClass::personal},
      {5, 0, 6, OwnerClass::none},
      {5, 0, 0, OwnerClass::none},
      {5, 0, -10, OwnerClass::none},  // no corporation: not even -10 is corporate
      {5, 1, -11, OwnerClass::corporate},
      {5, 7, -17, OwnerClass::corporate},
      {5, 7, -11, OwnerClass::none},  // another corporation
      {5, 7, 5, OwnerClass::personal},
      {5, -15, 5, OwnerClass::corporate},        // both the trader's and its corporation's code
      {5, 32767, 32759, OwnerClass::corporate},  // the code wraps in 16 bits
      {5, -32768, 32758, OwnerClass::corporate},
  };
  for (const auto& c : cases) {
    // The stored name is left empty, as the class depends only on the two numbers.
    EXPECT_EQ(ownerClass(c.ownerWord, TraderMatch{c.playerNumber, c.corpNumber}), c.expected)
        << "player " << c.playerNumber << ", corp " << c.corpNumber << ", owner " << c.ownerWord;
  }
}

}  // namespace
}  // namespace orrel
