// The trader name as typed on the command line and as the game's files would hold it. The files
// hold names in the DOS code page they were typed in: code page 437, or on Windows the system's
// own DOS (OEM) code page. A name typed in a UTF-8 terminal is turned into that code page for the
// search; the console lines show it as it was typed.
#pragma once

#include <string>

namespace orrel {

struct TraderName {
  std::string typed;   // the argument as given: what the console lines show
  std::string stored;  // its bytes in the names' code page: what is compared with each name
  // False when a character of the name has no byte in that code page: no stored name can be
  // that name, so none matches ("stored" then holds "?" for each such character).
  bool storable = true;
  bool operator==(const TraderName&) const = default;
};

// On Windows the argument (UTF-16, kept as UTF-8) in the system's DOS code page. Elsewhere: an
// argument that is strict UTF-8 in code page 437; any other argument byte for byte, as the
// code page 437 bytes a script would pass.
TraderName traderNameFromArgument(const std::string& argument);

// A name as the game's files hold it, as text (UTF-8), decoded in the code page the search
// compares it in and the console shows it in: the system's DOS code page on Windows, code page
// 437 elsewhere. Control codes stay the characters they are.
std::string textOfStoredName(const std::string& stored);

// The name as typed, as text: the argument itself when it is UTF-8, or else (bytes of the
// names' code page, given by a script) those bytes decoded as a stored name is.
std::string typedNameText(const TraderName& name);

// A name from the game's files as console text (textOfStoredName), a control character
// (bytes 0 to 31 and 127) shown as "?", so that no name can send the terminal a command.
std::string storedNameOnConsole(const std::string& storedBytes);

}  // namespace orrel
