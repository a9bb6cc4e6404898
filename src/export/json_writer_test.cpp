/*
 * Holds JsonWriter to the JSON library's own output: the same content goes through both and the
 * texts must be equal. Layout, escaping, replacement of malformed UTF-8 and the form of doubles
 * are each compared this way, with fixed cases first and seeded random input where the cases are
 * too many to list.
 */
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace orrel {
namespace {

using Json = nlohmann::ordered_json;

// What the JSON library writes for a document in the export's layout.
std::string libraryText(const Json& document) {
  return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string writtenString(const std::string& bytes) {
  std::string text;
  JsonWriter(text).string(bytes);
  return text;
}

TEST(JsonWriter, LaysOutNestedObjectsAndArraysAsTheLibraryDoes) {
  std::string text;
  JsonWriter json(text);
  json.beginObject();
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
  json.key("number").integer(-9223372036854775807 - 1);
  json.key("empty object").beginObject().endObject();
  json.key("empty array").beginArray().endArray();
  json.key("list").beginArray();
  json.integer(1).boolean(true).boolean(false).null().string("a");
  json.beginObject().key("inner").beginArray().beginArray().endArray().endArray().endObject();
  json.beginObject().endObject();
  json.endArray();
  json.key("last").floating(1e20);
  json.endObject();

  // The ordered type keeps keys as inserted, so these assignments must follow the order of the
  // writer's calls.
  Json document;
  document["number"] = std::numeric_limits<std::int64_t>::min();
  document["empty object"] = Json::object();
  document["empty array"] = Json::array();
  Json list = Json::array();
  list.push_back(1);
  list.push_back(true);
  list.push_back(false);
  list.push_back(nullptr);
  list.push_back("a");
  Json inner;
  inner["inner"] = Json::array({Json::array()});
  list.push_back(inner);
  list.push_back(Json::object());
  document["list"] = list;
  document["last"] = 1e20;
  EXPECT_EQ(text, libraryText(document));
}

TEST(JsonWriter, EscapesEveryByteAsTheLibraryDoes) {
  // A byte from 0x80 up never completes a sequence before "y", so it becomes U+FFFD and the "y"
  // must survive.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string bytes = std::string("x") + static_cast<char>(byte) + "y";
    EXPECT_EQ(writtenString(bytes), libraryText(Json(bytes))) << "byte " << byte;
  }
}

// Cut, overlong, surrogate and out-of-range sequences: each maximal part of a sequence that
// cannot be completed becomes one U+FFFD, and the byte that broke it off starts afresh.
TEST(JsonWriter, ReplacesBytesThatAreNotUtf8AsTheLibraryDoes) {
  // For example, E0 80 80 gives three U+FFFD, since 80 may not follow E0 and then begins nothing
  // itself, while the cut F0 90 80 gives one.
  const char* const cases[] = {
      "\xC3\xA9",
      "\xC3",
      "\xC3(",
      "\xE2\x82\xAC",
      "\xE2\x82",
      "\xE2\x82(",
      "\xE0\x80\x80",
      "\xE0\xA0\x80",
      "\xED\xA0\x80",
      "\xED\x9F\xBF",
      "\xF0\x8F\xBF\xBF",
      "\xF0\x90\x80",
      "\xF4\x90\x80\x80",
      "\xF4\x8F\xBF\xBF",
      "\xF5\x80",
      "\xC0\xAF",
      "\x80\x80",
      "\xFF\xFE",
      "a\xF0\x9F\x98\x80\x62\xF0\x9F",
  };
  for (const char* bytes : cases) {
    EXPECT_EQ(writtenString(bytes), libraryText(Json(std::string(bytes)))) << bytes;
  }
  std::mt19937 random(20);
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int k = 0; k < 20000; ++k) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) {
      // Mostly bytes beyond ASCII, where sequences begin, go on and break off.
      const int b = byte(random);
      // Draws below 64 stay ASCII, 64 to 127 move up to 192 to 255, and the rest are unchanged, so
      // three bytes in four lie beyond ASCII.
      bytes += static_cast<char>(b < 64 ? b : 128 + b % 128);
    }
    ASSERT_EQ(writtenString(bytes), libraryText(Json(bytes))) << k;
  }
}

TEST(JsonWriter, WritesDoublesInTheLibrarysShortestForm) {
  std::mt19937_64 random(64);
  // The exponent runs from 63 to 1022, so even a factor rounded up to 2 gives at most 2^1023,
  // which is still finite.
  for (int k = 0; k < 20000; ++k) {
    // Whole values from 2^63 up, as credit figures beyond 64 bits are.
    const double value = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                                    63 + static_cast<int>(random() % 960));
    std::string text;
    JsonWriter(text).floating(value);
    ASSERT_EQ(text, Json(value).dump()) << value;
  }
}

}  // namespace
}  // namespace orrel
