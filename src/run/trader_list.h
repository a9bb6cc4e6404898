// What --traders prints: one line for each trader the search tests, in file order, in fixed
// columns that scripts can cut apart:
//   columns 1-3    the player number, right-aligned
//   columns 5-10   the corporation number (0 = none), right-aligned
//   column 12 on   the stored name, as the console shows it
// Each line ends in CR LF, as every console line does.
#pragma once

#include <string>

#include "gamedata/trader_search.h"

namespace orrel {

// Where the name begins on a line of the list (counting from 0).
inline constexpr std::size_t kTraderListNameColumn = 11;

std::string traderListLine(const ListedTrader& trader);

// A name from the game's files as console text (textOfStoredName), a control character
// (bytes 0 to 31 and 127) shown as "?", so that no name can send the terminal a command.
std::string storedNameOnConsole(const std::string& storedBytes);

}  // namespace orrel
