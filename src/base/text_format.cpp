/*
 * Formats text by measuring it before writing it, and compares or cleans text byte by byte, with
 * special treatment for ASCII letters and control characters only.
 */
#include "base/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace orrel {

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs a copy taken before it.
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  // A failed format (negative length) gives an empty string. Otherwise the extra byte takes the
  // terminating NUL and is cut off afterwards.
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) {
      return false;
    }
  }
  return true;
}

std::size_t controlCharacterLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) {
    return 1;
  }
  // C2 9B is a C1 control and gives 2; C2 A0, or a C2 that ends the text, gives 0.
  const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                  static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[at + 1]) <= 0x9F;
  return c1 ? 2 : 0;
}

std::string withControlsAsQuestionMarks(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t control = controlCharacterLength(text, k);
    shown += control > 0 ? '?' : text[k];
    k += control > 0 ? control : 1;
  }
  return shown;
}

}  // namespace orrel
