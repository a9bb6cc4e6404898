// What --traders prints: one line for each trader the search tests, in file order, in fixed
// columns that scripts can cut apart:
//   columns 1-3    the player number, right-aligned
//   columns 5-10   the corporation number (0 = none), right-aligned
//   column 12 on   the stored name, as the console shows it
// Each line ends in kPipeLineEnd (LF on POSIX, CR LF on Windows), so that the list pipes.
#pragma once

#include <string>

#include "gamedata/trader_search.h"
#include "platform/console.h"

namespace orrel {

// Where the name begins on a line of the list (counting from 0).
inline constexpr std::size_t kTraderListNameColumn = 11;

std::string traderListLine(const ListedTrader& trader);

}  // namespace orrel
