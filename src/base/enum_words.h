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

template <typename Enum, std::size_t count>
constexpr const EnumWords& enumWords(const EnumWords (&table)[count], Enum value) {
  return table[static_cast<std::size_t>(value)];
}

}  // namespace orrel
