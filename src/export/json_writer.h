// A JSON text written as it goes, with no document held in memory: each call appends its part
// to the text at once. The layout is fixed: two blanks of indentation a level, one member or
// element a line, "key": value with one blank, and an empty object or array as {} or [].
//
// Contract: calls follow JSON's grammar (a key before each member's value, values only inside
// an array or after a key, every begin matched by its end); at most kMaxDepth objects and
// arrays are open at once. Strings are UTF-8; bytes that are not are each written as U+FFFD.
// The only failure is a failed allocation while the text grows (std::bad_alloc).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orrel {

class JsonWriter {
 public:
  static constexpr std::size_t kMaxDepth = 8;

  explicit JsonWriter(std::string& text) : text_(text) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);

  JsonWriter& integer(std::int64_t value);
  // A finite double in the shortest form that reads back as the same double ("1e+20",
  // "9.223372036854776e+18", "2.5", "100.0"); a whole value keeps a decimal point or an exponent,
  // so a reader takes it for a floating-point number.
  JsonWriter& floating(double value);
  JsonWriter& boolean(bool value);
  JsonWriter& string(std::string_view utf8);
  JsonWriter& null();

 private:
  struct Level {
    bool array = false;
    bool empty = true;
  };
  // The separator and indentation in front of a value (none after a key).
  void beforeValue();
  void open(bool array, char bracket);
  void close(char bracket);
  void newLine(std::size_t depth);
  void appendQuoted(std::string_view utf8);

  std::string& text_;
  std::array<Level, kMaxDepth> levels_{};
  std::size_t depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace orrel
