/*
 * Turns a typed name into the bytes the search compares, and stored bytes back into text. Both
 * directions ask the platform's code page first and fall back to code page 437 when it gives no
 * result.
 */
#include "gamedata/trader_name.h"

#include <optional>

#include "base/cp437.h"
#include "base/utf8.h"
#include "platform/code_page.h"

namespace orrel {

TraderName traderNameFromArgument(const std::string& argument) {
  TraderName name{argument, argument, true};
  std::optional<CodePageText> encoded = inDosCodePage(argument);
  // Bytes that are not UTF-8, such as a lone C3, skip this and keep the starting values: stored
  // equals typed.
  if (!encoded && isStrictUtf8(argument)) {
    encoded = cp437FromUtf8(argument);
  }
  if (encoded) {
    name.stored = std::move(encoded->bytes);
    name.storable = encoded->complete;
  }
  return name;
}

std::string textOfStoredName(const std::string& stored) {
  if (std::optional<std::string> text = fromDosCodePage(stored)) {
    return std::move(*text);
  }
  return cp437ToUtf8(stored);
}

std::string typedNameText(const TraderName& name) {
  return isStrictUtf8(name.typed) ? name.typed : textOfStoredName(name.stored);
}

std::string storedNameOnConsole(const std::string& storedBytes) {
  // Control bytes are replaced before decoding, while each character is still a single code page
  // byte.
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
