// What an enum's values are called, kept once in a table beside the enum: one entry per value,
// in the enum's order, so that the value indexes its entry.
#pragma once

#include <cstddef>
#include <string_view>

namespace orrel {

struct EnumWords {
  std::string_view key;    // how the export, and the page's script reading it, names the value
  std::string_view words;  // how the outputs that spell the value out show it
};

// An enum with such a table declares `wordTable(Enum)` beside it, returning the table, so that
// keyOf and wordsOf find it for any of its values.
template <typename Enum>
constexpr std::string_view keyOf(Enum value) {
  return wordTable(value)[static_cast<std::size_t>(value)].key;
}
template <typename Enum>
constexpr std::string_view wordsOf(Enum value) {
  return wordTable(value)[static_cast<std::size_t>(value)].words;
}

}  // namespace orrel
