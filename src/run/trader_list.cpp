/*
 * Builds one trader's list line: the format's 3 + 1 + 6 + 1 characters put the name at offset 11.
 */
#include "run/trader_list.h"

#include "base/text_format.h"
#include "gamedata/trader_name.h"

namespace orrel {

std::string traderListLine(const ListedTrader& trader) {
  std::string line = formatText("%3d %6d ", trader.playerNumber, trader.corpNumber);
  line += storedNameOnConsole(trader.storedName);
  line += kPipeLineEnd;
  return line;
}

}  // namespace orrel
