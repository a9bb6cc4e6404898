#include "gamedata/trader_name.h"

#include <optional>

#include "base/cp437.h"
#include "base/utf8.h"
#include "platform/code_page.h"

namespace orrel {

TraderName traderNameFromArgument(const std::string& argument) {
  TraderName name{argument, argument, true};
  std::optional<CodePageText> encoded = inDosCodePage(argument);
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

std::string displayTextOfStoredName(const std::string& stored) {
  std::string text;
  std::size_t runStart = 0;
  for (std::size_t at = 0; at <= stored.size(); ++at) {
    const auto byte = at < stored.size() ? static_cast<unsigned char>(stored[at]) : 0x20;
    const bool control = at < stored.size() && (byte < 0x20 || byte == 0x7F);
    if (control || at == stored.size()) {
      // The characters before it in the code page, taken together (a code page may give one
      // character two bytes), then the control code's glyph.
      text += textOfStoredName(stored.substr(runStart, at - runStart));
      if (control) {
        text += cp437ToDisplayUtf8(stored.substr(at, 1));
      }
      runStart = at + 1;
    }
  }
  return text;
}

std::string typedNameText(const TraderName& name) {
  return isStrictUtf8(name.typed) ? name.typed : textOfStoredName(name.stored);
}

}  // namespace orrel
