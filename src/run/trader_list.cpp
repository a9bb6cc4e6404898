#include "run/trader_list.h"

#include "base/text_format.h"
#include "gamedata/trader_name.h"

namespace orrel {

std::string traderListLine(const ListedTrader& trader) {
  std::string line = formatText("%3d %6d ", trader.playerNumber, trader.corpNumber);
  line += storedNameOnConsole(trader.storedName);
  line += "\r\n";
  return line;
}

std::string storedNameOnConsole(const std::string& storedBytes) {
  std::string shown = storedBytes;
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      c = '?';
    }
  }
  return textOfStoredName(shown);
}

}  // namespace orrel
