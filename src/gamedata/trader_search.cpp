/*
 * Finds the one trader record that carries the typed name, and tells whose fighters or mines an
 * owner word marks for that trader. A search begins with a cleared TraderMatch, hands it to
 * testTraderName with one record after another, and closes with finishTraderSearch. The match is
 * the only state carried between these calls, and a playerNumber of 0 in it means nothing has been
 * found yet. Both ways of failing, a second match and no match, go out through fail.
 */
#include "gamedata/trader_search.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/edit_distance.h"
#include "base/failure.h"
#include "base/text_format.h"
#include "gamedata/coding.h"
#include "gamedata/records.h"
#include "platform/console.h"

namespace orrel {

namespace {

// Only the ASCII letters are folded; every other byte, those from 128 up included, must match.
unsigned char foldAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool holdsIgnoringAsciiCase(const std::string& text, const std::string& part) {
  // std::search finds an empty part at the start of its range, so without this test an empty typed
  // name would count as held by every non-empty stored name.
  return !part.empty() &&
         std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return foldAscii(static_cast<unsigned char>(a)) ==
                  foldAscii(static_cast<unsigned char>(b));
         }) != text.end();
}

bool nameMatches(const std::uint8_t* record, const TraderName& name) {
  const std::size_t length = record[TraderRecord::name];
  const std::string& bytes = name.stored;
  // An unstorable name has to be refused here: the "?" bytes put in for its characters could equal
  // a stored name that really contains question marks.
  if (!name.storable || length != bytes.size()) {
    return false;
  }
  const std::uint8_t* stored = record + TraderRecord::name + 1;
  for (std::size_t k = 0; k < length; ++k) {
    if (foldAscii(stored[k]) != foldAscii(static_cast<unsigned char>(bytes[k]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int16_t corpOwnerCode(std::int16_t corpNumber) {
  // Corporation 7 gives -17. For 32767 the sum is 32777, and its negative lies outside 16 bits and
  // wraps to 32759.
  return wrap16(-(static_cast<std::int32_t>(corpNumber) + 10));
}

OwnerClass ownerClass(std::int16_t ownerWord, const TraderMatch& trader) {
  OwnerClass result = OwnerClass::none;
  if (ownerWord == trader.playerNumber) {
    result = OwnerClass::personal;
  }
  // Without the test for 0, a trader with no corporation would claim the owner word -10.
  if (trader.corpNumber != 0 && ownerWord == corpOwnerCode(trader.corpNumber)) {
    result = OwnerClass::corporate;
  }
  return result;
}

TraderMatch startTraderSearch(Console& console, const TraderName& name) {
  console.writeOut("Searching for user \"" + name.typed + "\" ...\r\n");
  return TraderMatch{};
}

bool isTraderInUse(const std::uint8_t* record) {
  return loadWord(record + TraderRecord::inUse) != 0;
}

// At most 126 - 42 - 1 = 83 name bytes are copied, so a length byte of 255 yields 83.
ListedTrader listedTrader(const std::uint8_t* record, int playerNumber) {
  const std::uint8_t* name = record + TraderRecord::name;
  // A length byte that reaches past the record counts the record's last byte as the name's.
  const std::size_t length = std::min<std::size_t>(name[0], kRecordSize - TraderRecord::name - 1);
  return ListedTrader{static_cast<std::int16_t>(playerNumber),
                      loadWord(record + TraderRecord::corpNumber),
                      std::string(name + 1, name + 1 + length)};
}

void testTraderName(TraderMatch& match, const TraderName& name, const std::uint8_t* record,
                    int playerNumber) {
  if (!isTraderInUse(record) || !nameMatches(record, name)) {
    return;
  }
  // The match still holds the first record's number here, so the message can give both.
  if (match.playerNumber != 0) {
    fail(
        formatText("** ERROR ** Found multiple matches for user name \"%s\".\r\n"
                   "            Matches numbers %d and %d.\r\n",
                   name.typed.c_str(), match.playerNumber, playerNumber));
  }
  ListedTrader found = listedTrader(record, playerNumber);
  match.playerNumber = found.playerNumber;
  match.corpNumber = found.corpNumber;
  match.storedName = std::move(found.storedName);
}

void finishTraderSearch(const TraderMatch& match, const TraderName& name,
                        const std::vector<std::string>& testedNames) {
  // The hint is built only on this path; after a match the tested names are not looked at.
  if (match.playerNumber == 0) {
    fail(formatText("** ERROR ** Did not find match for user name \"%s\".\r\n", name.typed.c_str()),
         nearestNamesHint(name, testedNames));
  }
}

std::string nearestNamesHint(const TraderName& name, const std::vector<std::string>& testedNames) {
  if (testedNames.empty()) {
    return "The game holds no trader.";
  }
  // Whether it holds the typed name (first), the edits between the two, the place in the file.
  std::vector<std::tuple<bool, std::size_t, std::size_t>> ranked;
  for (std::size_t k = 0; k < testedNames.size(); ++k) {
    // The flag is negated because false sorts before true. For "Mira", "Mira Sol" in place 1 ranks
    // as (false, 4, 1) and "MIRA SAL" in place 3 as (false, 4, 3). The place makes every tuple
    // different, so the order is fixed although partial_sort is not stable.
    ranked.emplace_back(!holdsIgnoringAsciiCase(testedNames[k], name.stored),
                        editDistanceIgnoringAsciiCase(name.stored, testedNames[k]), k);
  }
  const std::size_t shown = std::min(kNearestNamesShown, ranked.size());
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(shown),
                    ranked.end());
  std::string hint = shown == 1 ? "The one name in the game: " : "The nearest names in the game: ";
  for (std::size_t k = 0; k < shown; ++k) {
    hint += k == 0 ? "\"" : ", \"";
    hint += storedNameOnConsole(testedNames[std::get<2>(ranked[k])]);
    hint += '"';
  }
  return hint + "; --traders lists them all.";
}

}  // namespace orrel
