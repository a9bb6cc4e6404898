// The search for the user's trader among the trader records of KVDATA.DAT. Exactly one in-use
// record must carry the name (ASCII letters compared without case); none or two end the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/trader_name.h"

namespace orrel {

class Console;

struct TraderMatch {
  std::int16_t playerNumber = 0;  // the matching trader's player number, 0 = none yet
  std::int16_t corpNumber = 0;    // that record's corporation, 0 = none
  std::string storedName{};       // the name's bytes as the record holds them
};

// The owner word of a corporation's fighters and mines: -(corpNumber + 10) in 16 bits.
std::int16_t corpOwnerCode(std::int16_t corpNumber);

// Whose fighters or mines an owner word marks, seen from the found trader.
enum class OwnerClass : std::uint8_t { none, personal, corporate };

// Personal when the word is the trader's number; corporate (tested second, so it wins) when the
// trader has a corporation and the word is its owner code.
OwnerClass ownerClass(std::int16_t ownerWord, const TraderMatch& trader);

// A trader record that the search tests (an in-use record of the trader pass, 2 to 150), as
// --traders lists it.
struct ListedTrader {
  std::int16_t playerNumber = 0;
  std::int16_t corpNumber = 0;
  std::string storedName{};  // the name's bytes as the record holds them
};

// Whether the search tests this trader-pass record's name: the record is in use.
bool isTraderInUse(const std::uint8_t* record);
ListedTrader listedTrader(const std::uint8_t* record, int playerNumber);

// Prints the search line (the name as typed) and returns the cleared match.
TraderMatch startTraderSearch(Console& console, const TraderName& name);
// Tests the trader-pass record of one player (2 to 150) against the name's stored bytes; a
// second match ends the run. A name that cannot be stored matches no record.
void testTraderName(TraderMatch& match, const TraderName& name, const std::uint8_t* record,
                    int playerNumber);
// Ends the run when nothing matched; the hint names the stored names nearest the one typed
// (testedNames: the stored bytes of every record tested, in file order).
void finishTraderSearch(const TraderMatch& match, const TraderName& name,
                        const std::vector<std::string>& testedNames);

// How many of the nearest stored names a failed search shows.
inline constexpr std::size_t kNearestNamesShown = 3;

// The hint of a search that found nothing: up to kNearestNamesShown stored names, and that
// --traders lists them all. Names that hold the typed one come first ("Mira" is in "Mira
// Sol"), then by the edits between the two (ASCII letters in any case), then in file order.
std::string nearestNamesHint(const TraderName& name, const std::vector<std::string>& testedNames);

}  // namespace orrel
