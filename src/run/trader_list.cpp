#include "run/trader_list.h"

#include <optional>
#include <utility>

#include "base/cp437.h"
#include "base/text_format.h"
#include "platform/code_page.h"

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
  std::optional<std::string> text = fromDosCodePage(shown);
  return text ? std::move(*text) : cp437ToUtf8(shown);
}

}  // namespace orrel
