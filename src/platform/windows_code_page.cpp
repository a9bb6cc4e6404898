// Windows' code pages through WideCharToMultiByte, asked for no best-fit mapping: by default it
// would turn "Søren" into "Soren" and a full-width "Ｍｉｒａ" into "Mira", and a name looked
// for so would find another trader.
#include <windows.h>

#include "base/utf8.h"
#include "platform/code_page.h"
#include "platform/wide_text.h"

namespace orrel {

namespace {

// The converted bytes, or nothing when the system refuses the code page or the flags.
std::optional<std::string> converted(unsigned codePage, const std::wstring& wide, DWORD flags,
                                     const char* defaultCharacter, BOOL* usedDefault) {
  const int wideLength = static_cast<int>(wide.size());
  const int size = ::WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0,
                                         defaultCharacter, usedDefault);
  if (size <= 0) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (usedDefault != nullptr) {
    *usedDefault = FALSE;
  }
  ::WideCharToMultiByte(codePage, flags, wide.data(), wideLength, bytes.data(), size,
                        defaultCharacter, usedDefault);
  return bytes;
}

}  // namespace

CodePageText inCodePage(unsigned codePage, std::string_view text) {
  CodePageText encoded;
  const std::wstring wide = wideFromUtf8(text);
  if (wide.empty()) {
    return encoded;
  }
  if (codePage == CP_UTF8) {
    // Every character has a form in UTF-8; a lone surrogate is not a character (the system
    // writes U+FFFD for it).
    encoded.bytes = converted(codePage, wide, 0, nullptr, nullptr).value_or(std::string(text));
    encoded.complete = isStrictUtf8(text);
    return encoded;
  }
  BOOL usedDefault = FALSE;
  if (std::optional<std::string> bytes =
          converted(codePage, wide, WC_NO_BEST_FIT_CHARS, "?", &usedDefault)) {
    encoded.bytes = std::move(*bytes);
    encoded.complete = usedDefault == FALSE;
    return encoded;
  }
  // A code page that takes no flags (some 7-bit and ISO 2022 pages): its own default stands in
  // for what it lacks, and nothing says whether it had to.
  encoded.bytes =
      converted(codePage, wide, 0, nullptr, nullptr).value_or(std::string(wide.size(), '?'));
  encoded.complete = false;
  return encoded;
}

std::optional<CodePageText> inDosCodePage(std::string_view text) {
  return inCodePage(::GetOEMCP(), text);
}

std::optional<std::string> fromDosCodePage(std::string_view bytes) {
  if (bytes.empty()) {
    return std::string();
  }
  const int length = static_cast<int>(bytes.size());
  const int size = ::MultiByteToWideChar(::GetOEMCP(), 0, bytes.data(), length, nullptr, 0);
  if (size <= 0) {
    return std::nullopt;
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(::GetOEMCP(), 0, bytes.data(), length, wide.data(), size);
  return utf8FromWide(wide);
}

}  // namespace orrel
