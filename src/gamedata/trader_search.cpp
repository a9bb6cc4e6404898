#include "gamedata/trader_search.h"

#include <utility>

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

bool nameMatches(const std::uint8_t* record, const TraderName& name) {
  const std::size_t length = record[TraderRecord::name];
  const std::string& bytes = name.stored;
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
  return wrap16(-(static_cast<std::int32_t>(corpNumber) + 10));
}

OwnerClass ownerClass(std::int16_t ownerWord, const TraderMatch& trader) {
  OwnerClass result = OwnerClass::none;
  if (ownerWord == trader.playerNumber) {
    result = OwnerClass::personal;
  }
  if (trader.corpNumber != 0 && ownerWord == corpOwnerCode(trader.corpNumber)) {
    result = OwnerClass::corporate;
  }
  return result;
}

TraderMatch startTraderSearch(Console& console, const TraderName& name) {
  console.writeOut(formatText("Searching for user \"%s\" ...\r\n", name.typed.c_str()));
  return TraderMatch{};
}

bool isTraderInUse(const std::uint8_t* record) {
  return loadWord(record + TraderRecord::inUse) != 0;
}

ListedTrader listedTrader(const std::uint8_t* record, int playerNumber) {
  const std::uint8_t* name = record + TraderRecord::name;
  return ListedTrader{static_cast<std::int16_t>(playerNumber),
                      loadWord(record + TraderRecord::corpNumber),
                      std::string(name + 1, name + 1 + name[0])};
}

void testTraderName(TraderMatch& match, const TraderName& name, const std::uint8_t* record,
                    int playerNumber) {
  if (!isTraderInUse(record) || !nameMatches(record, name)) {
    return;
  }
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

void finishTraderSearch(const TraderMatch& match, const TraderName& name) {
  if (match.playerNumber == 0) {
    fail(
        formatText("** ERROR ** Did not find match for user name \"%s\".\r\n", name.typed.c_str()));
  }
}

}  // namespace orrel
