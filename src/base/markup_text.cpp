/*
 * Escapes text for markup byte by byte onto the end of the caller's string; markupText runs the
 * same pass on an empty one.
 */
#include "base/markup_text.h"

namespace orrel {

void appendMarkupText(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // replaced as control codes.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
}

std::string markupText(std::string_view text) {
  std::string out;
  appendMarkupText(out, text);
  return out;
}

}  // namespace orrel
